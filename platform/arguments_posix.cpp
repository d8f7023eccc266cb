#include "platform/arguments.h"

namespace payroll {

// The arguments are bytes as the user typed them: UTF-8 under the user's locale.
std::vector<std::string> HostArguments(int argc, char** argv) {
  return {argv, argv + argc};
}

}  // namespace payroll
