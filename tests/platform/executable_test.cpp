/*
 * Checks that the running program finds its own path, that a file's modification time comes back
 * in local time, and that a missing file raises RunError.
 */
#include "platform/executable.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include "core/errors.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;

TEST(ExecutableTest, RunningExecutableIsThisTestProgram) {
  const fs::path self = RunningExecutablePath();
  EXPECT_TRUE(self.is_absolute());
  EXPECT_EQ(self.filename(), "test_platform_host");
  EXPECT_TRUE(fs::is_regular_file(self));
}

TEST(ExecutableTest, ModificationTimeIsLocalTime) {
  const fs::path file = fs::temp_directory_path() / "payroll_mtime_probe";
  std::ofstream(file) << "x";
  std::tm local{};
  local.tm_year = 2011 - 1900;
  // tm_mon counts from 0, so 2 is March and matches the 3 in the expected FileTime.
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 7;
  // Minus one lets mktime work out whether daylight saving applied on that date.
  local.tm_isdst = -1;
  const timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

  EXPECT_EQ(FileModificationTime(file), (FileTime{2011, 3, 5, 9, 7}));
  fs::remove(file);
}

TEST(ExecutableTest, MissingFileIsRunError2) {
  try {
    FileModificationTime("/nonexistent/payroll.exe");
    FAIL() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Code(), error_code::kFileNotFound);
  }
}

}  // namespace
}  // namespace payroll
