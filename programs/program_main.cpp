#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <iostream>

#include "programs/command_line.h"
#include "shell/program.h"

namespace payroll {
namespace {

volatile std::sig_atomic_t gStopRequested = 0;

extern "C" void RequestStop(int) {
  gStopRequested = 1;
}

// The first Ctrl-C lets the unit being written finish and stops before the next one; a second
// one ends the program at once.
void StopOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int ProgramMain(int argc, char** argv, std::string_view programName, const Edition& edition) {
  if (argc <= 1) return RunTerminalProgram(edition);
  StopOnInterrupt();
  const SystemClock clock;
  const CommandHost host{clock, std::cout, std::cerr, isatty(STDERR_FILENO) ? &std::cerr : nullptr,
                         [] { return gStopRequested != 0; }};
  return RunCommandLine(programName, edition, {argv + 1, argv + argc}, host);
}

}  // namespace payroll
