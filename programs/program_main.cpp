#include <iostream>
#include <optional>

#include "platform/interrupts.h"
#include "platform/standard_streams.h"
#include "programs/command_line.h"
#include "shell/program.h"

namespace payroll {
namespace {

// The screen needs a terminal on both sides; from cron, a pipe or /dev/null it could only wait.
bool HasTerminal() {
  return IsTerminal(StandardStream::kInput) && IsTerminal(StandardStream::kOutput);
}

int NoTerminal(std::string_view programName) {
  std::cerr << programName
            << ": το πρόγραμμα οθόνης θέλει τερματικό στην είσοδο και στην έξοδο· για "
               "καταστάσεις χωρίς οθόνη δώστε ορίσματα (--help) / the interactive program needs "
               "a terminal for its input and output; give arguments for a run without the "
               "screen (--help)\n";
  return command_status::kUnitFailed;
}

static_assert(command_status::kStopped == kInterruptedStatus);

}  // namespace

int ProgramMain(int argc, char** argv, std::string_view programName, const Edition& edition) {
  ShowControlsVisibly();
  if (argc <= 1) return HasTerminal() ? RunTerminalProgram(edition) : NoTerminal(programName);
  KeepRunningWhenOutputCloses();
  // The first Ctrl-C lets the units already started finish and starts no more; a second one
  // ends the program at once.
  std::optional<InterruptRequests> interrupts;
  interrupts.emplace();
  const SystemClock clock;
  // The interactive program takes Ctrl-C as it does when started without arguments.
  const auto startInteractive = [&](const StartChoices& start) {
    interrupts.reset();
    return HasTerminal() ? RunTerminalProgram(edition, start) : NoTerminal(programName);
  };
  const CommandHost host{clock,
                         std::cout,
                         std::cerr,
                         IsTerminal(StandardStream::kError) ? &std::cerr : nullptr,
                         [&interrupts] { return interrupts && interrupts->StopRequested(); },
                         startInteractive};
  return RunCommandLine(programName, edition, {argv + 1, argv + argc}, host);
}

}  // namespace payroll
