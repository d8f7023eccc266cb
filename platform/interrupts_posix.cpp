/*
 * Notes the first SIGINT in a flag that StopRequested reads, and ends the process on the second.
 */
#include <signal.h>
#include <unistd.h>

#include <csignal>

#include "platform/interrupts.h"

namespace payroll {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;
struct sigaction gPrevious {};

extern "C" void NoteInterrupt(int) {
  // _exit may be called in a signal handler; exit may not, as it runs cleanup code.
  if (gInterrupted != 0) _exit(kInterruptedStatus);
  gInterrupted = 1;
}

}  // namespace

InterruptRequests::InterruptRequests() {
  gInterrupted = 0;
  struct sigaction action {};
  action.sa_handler = NoteInterrupt;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART a blocking call can return with EINTR.
  action.sa_flags = 0;
  sigaction(SIGINT, &action, &gPrevious);
}

InterruptRequests::~InterruptRequests() {
  sigaction(SIGINT, &gPrevious, nullptr);
}

bool InterruptRequests::StopRequested() const {
  return gInterrupted != 0;
}

void KeepRunningWhenOutputCloses() {
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace payroll
