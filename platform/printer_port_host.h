#pragma once

#include <memory>

#include "platform/printer_port.h"

// The ports each host opens in its own way.
namespace payroll {

// A device, a file or (POSIX hosts) a command.
std::unique_ptr<PrinterPort> MakeHostPort(PrinterTarget target);

}  // namespace payroll
