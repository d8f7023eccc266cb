#include "platform/data_directory.h"

#include "platform/paths.h"

namespace payroll {

std::string DataDirectory::HostPath(std::string_view programName) const {
  std::string name = HostPathOf(programName);
  if (base_.empty() || (!name.empty() && name.front() == '/')) return FindExistingCase(name);
  return FindExistingCase(base_.back() == '/' ? base_ + name : base_ + "/" + name);
}

}  // namespace payroll
