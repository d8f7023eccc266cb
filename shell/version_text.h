#pragma once

#include <string>

#include "platform/executable.h"

namespace payroll {

// " ver. MM.DD.hh:mm" (17 characters) from the executable's modification time.
std::string BuildVersionText(const FileTime& modified);

// The same for the running program.
std::string BuildVersionText();

}  // namespace payroll
