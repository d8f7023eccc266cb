/*
 * Swaps the process's current directory for a scope: the constructor remembers the old one and the
 * destructor goes back to it.
 */
#include "platform/current_directory.h"

#include <system_error>

#include "core/errors.h"

namespace payroll {

namespace fs = std::filesystem;

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& hostPath)
    : previous_(fs::current_path()) {
  if (hostPath.empty()) return;
  std::error_code failed;
  fs::current_path(hostPath, failed);
  if (failed) throw RunError(error_code::kPathNotFound, hostPath + ": " + failed.message());
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  // With an error_code a failed return does not throw from the destructor.
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

}  // namespace payroll
