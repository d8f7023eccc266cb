/*
 * Asks the proc file system for the program's path and stat for a file's write time, and turns
 * host failures into RunError.
 */
#include <sys/stat.h>

#include <ctime>
#include <system_error>

#include "core/errors.h"
#include "platform/executable.h"

namespace payroll {

std::filesystem::path RunningExecutablePath() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw RunError(error_code::kFileNotFound, "/proc/self/exe: " + error.message());
  return self;
}

FileTime FileModificationTime(const std::filesystem::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) throw RunError(error_code::kFileNotFound, file.string());
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace payroll
