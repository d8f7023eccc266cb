/*
 * Builds a comparable identity for a path, from device and inode when the lookup succeeds and from
 * a path string otherwise. The two entry points differ only in whether a link at the end is
 * followed.
 */
#include <limits.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

#include "platform/file_identity.h"

namespace payroll {

namespace {

FileIdentity Identity(const std::string& hostPath, bool followed) {
  struct stat info {};
  if ((followed ? stat(hostPath.c_str(), &info) : lstat(hostPath.c_str(), &info)) == 0)
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), {}};
  // out/a.txt splits into out and a.txt, /a.txt into / and a.txt, and a bare a.txt takes the
  // current directory.
  const std::size_t slash = hostPath.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : hostPath.substr(0, slash);
  const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  // realpath allocates its result with malloc, hence free as the deleter; on failure it gives null
  // and the directory stays as written.
  const std::unique_ptr<char, void (*)(void*)> resolved(realpath(directory.c_str(), nullptr),
                                                        std::free);
  return {0, 0, (resolved ? std::string(resolved.get()) : directory) + "/" + name};
}

}  // namespace

FileIdentity IdentityOf(const std::string& hostPath) {
  return Identity(hostPath, true);
}

FileIdentity IdentityOfName(const std::string& hostPath) {
  return Identity(hostPath, false);
}

}  // namespace payroll
