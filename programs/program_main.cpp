#include <iostream>
#include <optional>
#include <string>

#include "platform/arguments.h"
#include "platform/interrupts.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"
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

int TerminalUnknown(std::string_view programName, const std::string& term) {
  std::cerr << programName << ": δε γνωρίζω τον τύπο τερματικού \"" << term
            << "\" (TERM)· δώστε έναν που έχει το σύστημα, π.χ. TERM=xterm-256color / unknown "
               "terminal type \""
            << term << "\" (TERM); give one the system knows, for example TERM=xterm-256color\n";
  return command_status::kUnitFailed;
}

int StartScreen(std::string_view programName, const Edition& edition,
                const StartChoices& start = {}) {
  if (!HasTerminal()) return NoTerminal(programName);
  try {
    return RunTerminalProgram(edition, start);
  } catch (const UnknownTerminal& e) {
    return TerminalUnknown(programName, e.Term());
  }
}

}  // namespace

int ProgramMain(int argc, char** argv, std::string_view programName, const Edition& edition) {
  ShowControlsVisibly();
  if (argc <= 1) return StartScreen(programName, edition);
  ProgramArguments arguments(argc, argv);
  KeepRunningWhenOutputCloses();
  // The first Ctrl-C lets the units already started finish and starts no more; a second one
  // ends the program at once.
  std::optional<InterruptRequests> interrupts;
  interrupts.emplace();
  const SystemClock clock;
  // The interactive program takes Ctrl-C as it does when started without arguments.
  const auto startInteractive = [&](const StartChoices& start) {
    interrupts.reset();
    return StartScreen(programName, edition, start);
  };
  const CommandHost host{clock,
                         std::cout,
                         std::cerr,
                         IsTerminal(StandardStream::kError) ? &std::cerr : nullptr,
                         [&interrupts] { return interrupts && interrupts->StopRequested(); },
                         startInteractive};
  return RunCommandLine(programName, edition,
                        {arguments.Values() + 1, arguments.Values() + arguments.Count()}, host);
}

}  // namespace payroll
