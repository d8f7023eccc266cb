#include "platform/directories.h"

#include <filesystem>

#include "platform/data_directory.h"
#include "platform/paths.h"

namespace payroll {

namespace {

// A UTF-8 host path as a path of the library, whatever the host's narrow character set.
std::filesystem::path LibraryPath(std::string_view utf8) {
  return std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size());
}

}  // namespace

std::string CurrentDirectoryText() {
  return ProgramTextOf(CurrentDirectory());
}

std::optional<std::string> FindDataDirectory(std::string_view typed) {
  namespace fs = std::filesystem;
  std::error_code failed;
  if (fs::is_directory(LibraryPath(typed), failed)) return std::string(typed);
  // A name in DOS form or of other case, as data copied from DOS has.
  std::string resolved = ResolveProgramName(ProgramTextOf(typed));
  if (!resolved.empty() && fs::is_directory(LibraryPath(resolved), failed)) return resolved;
  return std::nullopt;
}

DataDirectory DataDirectory::Current() {
  return DataDirectory(CurrentDirectory());
}

}  // namespace payroll
