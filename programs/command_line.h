#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/run_status.h"
#include "batch/statement_run.h"
#include "core/date_types.h"
#include "platform/clock.h"
#include "programs/option_values.h"
#include "report/edition.h"
#include "report/printer_profile.h"
#include "shell/shell.h"

// The command line of the three programs. Without arguments a program is the interactive one;
// with them it shows its help or version, lists the unit list, or writes the tax statements of
// the chosen units without the screen.
namespace payroll {

// What a command-line run uses of its host.
struct CommandHost {
  const Clock& clock;
  std::ostream& out;       // the unit lines (UTF-8)
  std::ostream& err;       // messages about the command itself
  std::ostream* progress;  // where the progress bar goes; none when null
  std::function<bool()> stopRequested;
  // The interactive program, started with a pay period or paper width chosen in advance;
  // returns its exit status.
  std::function<int(const StartChoices&)> startInteractive;
};

// A command-line run of the program `programName` with the arguments after the program's name.
// Given only --period or --paper, it starts the interactive program with them. Returns the
// process status (command_status).
int RunCommandLine(std::string_view programName, const Edition& edition,
                   const std::vector<std::string>& arguments, const CommandHost& host);

// The entry point: the interactive program on the terminal without arguments (without a
// terminal on standard input and output, a message on standard error and kUnitFailed), else
// RunCommandLine on the standard streams, the bar on standard error when it is a terminal,
// Ctrl-C stopping the run before the next unit.
int ProgramMain(int argc, char** argv, std::string_view programName, const Edition& edition);

}  // namespace payroll
