#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace payroll {

// Which file a host path names, so that two names of one file compare equal: the device and
// file number of what exists (a link followed), else the resolved directory and the last
// component of what a create would make.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  std::string notYetMade;  // the resolved path when nothing exists by the name
  friend auto operator<=>(const FileIdentity&, const FileIdentity&) = default;
};

// The file a name reads, a link followed. Never throws: a directory that cannot be resolved
// keeps the path as given.
FileIdentity IdentityOf(const std::string& hostPath);
// The same without following a link at the last component: the file that a replacement of the
// name replaces.
FileIdentity IdentityOfName(const std::string& hostPath);

}  // namespace payroll
