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
// one ends the program at once. Returns what Ctrl-C did before.
struct sigaction StopOnInterrupt() {
  struct sigaction action {};
  struct sigaction before {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, &before);
  return before;
}

}  // namespace

int ProgramMain(int argc, char** argv, std::string_view programName, const Edition& edition) {
  if (argc <= 1) return RunTerminalProgram(edition);
  const struct sigaction interrupt = StopOnInterrupt();
  const SystemClock clock;
  // The interactive program takes Ctrl-C as it does when started without arguments.
  const auto startInteractive = [&](const StartChoices& start) {
    sigaction(SIGINT, &interrupt, nullptr);
    return RunTerminalProgram(edition, start);
  };
  const CommandHost host{clock,
                         std::cout,
                         std::cerr,
                         isatty(STDERR_FILENO) ? &std::cerr : nullptr,
                         [] { return gStopRequested != 0; },
                         startInteractive};
  return RunCommandLine(programName, edition, {argv + 1, argv + argc}, host);
}

}  // namespace payroll
