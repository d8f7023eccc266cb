/*
 * Maps a program name to a host path: converted, joined to the base unless rooted, then matched to
 * existing names.
 */
#include "platform/data_directory.h"

#include "platform/paths.h"

namespace payroll {

std::string DataDirectory::HostPath(std::string_view programName) const {
  const std::string name = HostPathOf(programName);
  return FindExistingCase(HasRoot(name) ? name : JoinedPath(base_, name));
}

}  // namespace payroll
