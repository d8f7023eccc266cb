#include "platform/directories.h"

#include <filesystem>

#include "platform/data_directory.h"
#include "platform/paths.h"

namespace payroll {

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
