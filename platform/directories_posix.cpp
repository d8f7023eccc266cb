#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/data_directory.h"
#include "platform/directories.h"
#include "platform/files_errors.h"
#include "platform/paths.h"

namespace payroll {

std::string CurrentDirectory() {
  const std::unique_ptr<char, void (*)(void*)> path(getcwd(nullptr, 0), std::free);
  if (!path) ThrowFileError(errno, FileOperation::kDirectory, ".");
  return path.get();
}

bool DirectoryExists(std::string_view programName) {
  struct stat info {};
  const std::string path = ResolveProgramName(programName);
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void RequireWritableDirectory(const std::string& hostPath) {
  if (access(hostPath.c_str(), W_OK | X_OK) != 0)
    ThrowFileError(errno, FileOperation::kCreate, hostPath);
}

std::optional<DataDirectory> DataDirectory::Moved(std::string_view programName) const {
  const std::string path = HostPath(programName);
  struct stat info {};
  if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      access(path.c_str(), X_OK) != 0)
    return std::nullopt;
  const std::unique_ptr<char, void (*)(void*)> resolved(realpath(path.c_str(), nullptr), std::free);
  if (!resolved) return std::nullopt;
  return DataDirectory(resolved.get());
}

}  // namespace payroll
