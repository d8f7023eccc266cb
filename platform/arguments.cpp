/*
 * Owns the argument texts and builds a null-terminated argv of pointers into them.
 */
#include "platform/arguments.h"

namespace payroll {

ProgramArguments::ProgramArguments(int argc, char** argv) : texts_(HostArguments(argc, argv)) {
  for (std::string& text : texts_) pointers_.push_back(text.data());
  pointers_.push_back(nullptr);
}

}  // namespace payroll
