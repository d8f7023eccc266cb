#pragma once

#include <memory>
#include <string>

#include "platform/printer_port.h"

// The port of a print queue, the same on every host: the queue services differ.
namespace payroll {

std::unique_ptr<PrinterPort> MakeQueuePort(std::string queue);

}  // namespace payroll
