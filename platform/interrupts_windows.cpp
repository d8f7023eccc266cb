#include <windows.h>

#include <atomic>

#include "platform/interrupts.h"

namespace payroll {
namespace {

std::atomic<bool> gInterrupted = false;

// Runs on a thread of its own that the console starts for each Ctrl-C or Ctrl-Break.
BOOL WINAPI NoteInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (gInterrupted.exchange(true)) TerminateProcess(GetCurrentProcess(), kInterruptedStatus);
  return TRUE;
}

}  // namespace

InterruptRequests::InterruptRequests() {
  gInterrupted = false;
  SetConsoleCtrlHandler(NoteInterrupt, TRUE);
}

InterruptRequests::~InterruptRequests() {
  SetConsoleCtrlHandler(NoteInterrupt, FALSE);
}

bool InterruptRequests::StopRequested() const {
  return gInterrupted;
}

// A write to a pipe whose reader has gone fails with an error here; nothing ends the process.
void KeepRunningWhenOutputCloses() {}

}  // namespace payroll
