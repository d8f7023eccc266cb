#pragma once

#include "platform/console_backend.h"
#include "report/edition.h"
#include "shell/shell.h"

namespace payroll {

// The title on row 1.
std::string_view TitleText();

// Row 1 with the title in HighlightAttr; the work area becomes the window.
void DrawTitleLine(Ui& ui);

// The program body after the exit screen is in place: the parameters screen, the pay period,
// the unit list, then one tax statement per chosen unit until Esc. Returns at a normal end;
// every failure is an exception.
void Main(Shell& shell);

// One whole run of an edition on a console backend: start-up, Main, and the exit screen for
// whatever end it came to. Returns the process exit status.
int RunProgram(const Edition& edition, ConsoleBackend& backend, const ShellHost& host,
               const StartChoices& start = {});

// RunProgram on the terminal with the host's clock and printer port (kPrinterVariable or the
// default). An error before the exit screen is in place is reported on standard error, except
// UnknownTerminal, which is left to the caller.
int RunTerminalProgram(const Edition& edition, const StartChoices& start = {});

}  // namespace payroll
