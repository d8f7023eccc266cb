#pragma once

#include <windows.h>

#include "platform/printer_queue.h"

// How the Windows spooler's answers read as the print queue's.
namespace payroll {

// The printer is ready unless its status reports an error, paper out or jammed, the printer off
// line or not there, or the printer is set to work off line. A paused printer still takes jobs,
// as a stopped CUPS queue does.
bool SpoolerPrinterReady(DWORD status, DWORD attributes);

// The reason behind a Win32 error of the spooler functions.
PrintQueueError::Reason SpoolerFailureReason(DWORD error);

}  // namespace payroll
