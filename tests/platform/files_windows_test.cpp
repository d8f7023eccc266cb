#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/files_errors.h"
#include "platform/files_output.h"
#include "platform/paths.h"
#include "tests/platform/host_files_fixture.h"
#include "tests/support/error_matchers.h"

// The file services where Windows differs from POSIX: Win32 error codes, devices by their DOS
// names, names found whatever their case, a lock that is an open handle, names stored as UTF-16.
namespace payroll {
namespace {

using testing::DosErrorCodeTest;
using testing::HostFilesTest;
using testing::NamesIn;
using testing::ReadAll;
using testing::ThrowsRunError;

// A Win32 code as the host error.
constexpr testing::HostErrorCase Win32(DWORD error, FileOperation operation, int dosCode) {
  return {static_cast<int>(error), operation, dosCode};
}

INSTANTIATE_TEST_SUITE_P(
    Win32Errors, DosErrorCodeTest,
    ::testing::Values(Win32(ERROR_FILE_NOT_FOUND, FileOperation::kOpen, 2),
                      Win32(ERROR_FILE_NOT_FOUND, FileOperation::kDirectory, 3),
                      Win32(ERROR_PATH_NOT_FOUND, FileOperation::kOpen, 3),
                      Win32(ERROR_INVALID_NAME, FileOperation::kCreate, 3),
                      Win32(ERROR_TOO_MANY_OPEN_FILES, FileOperation::kOpen, 4),
                      Win32(ERROR_ACCESS_DENIED, FileOperation::kCreate, 5),
                      Win32(ERROR_SHARING_VIOLATION, FileOperation::kOpen, 5),
                      Win32(ERROR_INVALID_HANDLE, FileOperation::kRead, 6),
                      Win32(ERROR_DISK_FULL, FileOperation::kWrite, 101),
                      Win32(ERROR_HANDLE_DISK_FULL, FileOperation::kWrite, 101),
                      Win32(ERROR_WRITE_PROTECT, FileOperation::kCreate, 150),
                      Win32(ERROR_WRITE_FAULT, FileOperation::kWrite, 160),
                      Win32(ERROR_READ_FAULT, FileOperation::kRead, 161),
                      Win32(ERROR_NOT_SUPPORTED, FileOperation::kRead, 162)));

// A device is reached by its DOS name in any folder, with any extension (a unit coded "NUL" would
// print to "PRINTS\NUL.for"); it is neither read nor replaced.
TEST_F(HostFilesTest, ADeviceIsRefusedAtOnce) {
  std::filesystem::create_directories(dir_ / "PRINTS");
  EXPECT_THAT([&] { ReadOnlyFile::Open("NUL"); }, ThrowsRunError(5));
  EXPECT_THAT([&] { OutputFile::Create("NUL"); }, ThrowsRunError(5));
  EXPECT_THAT([&] { OutputFile::Create(At("PRINTS/NUL.for")); }, ThrowsRunError(5));
  EXPECT_FALSE(RegularFileExists("NUL"));
}

// A run still writing holds its temporary open, sharing no deletion; the next create of the
// target leaves it.
TEST_F(HostFilesTest, CreateLeavesATemporaryThatALiveWriterHolds) {
  dir_.Write(".9051.for.1.tmp", "half");
  dir_.Write(".9051.for.beef.tmp", "live");
  const std::wstring held = (dir_ / ".9051.for.beef.tmp").wstring();
  const HANDLE holder = CreateFileW(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  OutputFile file = OutputFile::Create(At("9051.for"));
  file.Commit();
  CloseHandle(holder);
  EXPECT_EQ(NamesIn(dir_.Path()), (std::vector<std::string>{".9051.for.beef.tmp", "9051.for"}));
  EXPECT_EQ(ReadAll(dir_ / ".9051.for.beef.tmp"), "live");
}

TEST_F(HostFilesTest, GreekNamesAreStoredAsUtf16) {
  OutputFile file = OutputFile::Create(At("9051 ΣΥΝΟΛΑ 2025.xml"));
  file.Commit();
  EXPECT_TRUE(std::filesystem::is_regular_file(
      dir_ / L"9051 \u03a3\u03a5\u039d\u039f\u039b\u0391 2025.xml"));
  EXPECT_TRUE(RegularFileExists(At("9051 συνολα 2025.xml")));  // in any case
}

TEST_F(HostFilesTest, NamesAreFoundInTheCaseOnTheDisk) {
  dir_.Write("Data/SXOLEIA.DAT", "x");
  const std::string base = dir_.Path().string();
  EXPECT_TRUE(RegularFileExists(At("DATA/sxoleia.dat")));
  EXPECT_EQ(FindExistingCase(base + "\\data/sxoleia.dat"), base + "\\Data/SXOLEIA.DAT");
  EXPECT_EQ(FindExistingCase(base + "\\data\\new\\x.for"), base + "\\Data\\new\\x.for");
  EXPECT_EQ(IdentityOf(base + "\\DATA\\sxoleia.dat"), IdentityOf(base + "/Data/SXOLEIA.DAT"));
  EXPECT_EQ(IdentityOf(base + "\\DATA\\new.for"), IdentityOf(base + "/data/NEW.FOR"));
  EXPECT_NE(IdentityOf(base + "\\Data\\new.for"), IdentityOf(base + "\\Data\\SXOLEIA.DAT"));
}

}  // namespace
}  // namespace payroll
