/*
 * Answers questions about directories through POSIX calls: which one is current, whether a name
 * denotes one, whether it can be written or entered. Program names are turned into host paths
 * before the system sees them. A refusal goes to ThrowFileError where the caller cannot go on, and
 * is otherwise returned as false or an empty optional.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/data_directory.h"
#include "platform/directories.h"
#include "platform/files_errors.h"
#include "platform/paths.h"

namespace payroll {

std::string CurrentDirectory() {
  // Given a null buffer, getcwd allocates one of the needed size, which free must release.
  const std::unique_ptr<char, void (*)(void*)> path(getcwd(nullptr, 0), std::free);
  if (!path) ThrowFileError(errno, FileOperation::kDirectory, ".");
  return path.get();
}

std::string CurrentDirectoryText() {
  return ProgramTextOf(CurrentDirectory());
}

bool DirectoryExists(std::string_view programName) {
  struct stat info {};
  const std::string path = ResolveProgramName(programName);
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void RequireWritableDirectory(const std::string& hostPath) {
  // Making a file in a directory takes search permission as well as write permission.
  if (access(hostPath.c_str(), W_OK | X_OK) != 0)
    ThrowFileError(errno, FileOperation::kCreate, hostPath);
}

std::optional<std::string> FindDataDirectory(std::string_view typed) {
  namespace fs = std::filesystem;
  std::error_code failed;
  // The name is tried as typed first, so an exact host name wins over its DOS reading.
  if (fs::is_directory(fs::path(typed), failed)) return std::string(typed);
  // A name in DOS form or of other case, as data copied from DOS has.
  std::string resolved = ResolveProgramName(ProgramTextOf(typed));
  if (!resolved.empty() && fs::is_directory(resolved, failed)) return resolved;
  return std::nullopt;
}

std::optional<DataDirectory> DataDirectory::Moved(std::string_view programName) const {
  const std::string path = HostPath(programName);
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      access(path.c_str(), X_OK) != 0)
    return std::nullopt;
  // The absolute path keeps its meaning when the current directory changes later.
  const std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), std::free);
  if (!resolved) return std::nullopt;
  return DataDirectory(resolved.get());
}

DataDirectory DataDirectory::Current() {
  return DataDirectory(CurrentDirectory());
}

}  // namespace payroll
