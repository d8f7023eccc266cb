/*
 * Carries a run from start-up to the process exit status. RunTerminalProgram supplies terminal,
 * clock and printer to RunProgram, which builds the shell, calls Main and turns whatever ended it
 * into the state for the closing screen. Main settles options, directory, period and unit list;
 * MainLoop then alternates between choosing a unit and writing its statement. The two halves meet
 * in ShellState, where the opened month file waits for the statement that consumes it.
 */
#include "shell/program.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "core/cp737.h"
#include "core/errors.h"
#include "data/file_access.h"
#include "data/unit_list.h"
#include "platform/console.h"
#include "platform/printer_queue.h"
#include "platform/terminal.h"
#include "report/pay_period.h"
#include "report/tax_statement.h"
#include "report/unit_statement.h"
#include "shell/exit_screen.h"
#include "shell/parameters.h"
#include "shell/unit_selection.h"
#include "shell/version_text.h"
#include "ui/cells.h"
#include "ui/colours.h"
#include "ui/prompts.h"
#include "ui/regions.h"

namespace payroll {
namespace {

using namespace payroll::literals;

// The progress line is sent at once, so that it shows while a long statement is written.
void ShowProgress(Ui& ui, std::string_view text) {
  StatusLine(ui, text);
  ui.Console().Flush();
}

// Needs an open state.monthFile, so it may run only after OpenMonthFile has returned true.
void RunStatement(Shell& shell, ComputePool& pool) {
  Ui& ui = shell.ui;
  ShellState& state = shell.state;
  FullScreen(ui);
  ui.Console().ClearWindow();
  UnitEntry& unit = state.units.Entry(state.currentUnit);
  // The reference is to the table's own entry, so the trimmed name also stays for later showings
  // of the pick list.
  unit = TrimmedUnitName(unit);
  UseNormalAttr(ui);
  // Declared before the statement, which receives the object and not the pointer, so that the
  // rules outlive it.
  const std::unique_ptr<const PeriodRules> rules =
      shell.edition.payComputation.RulesFor(state.period, state.options.category);
  TaxStatement statement(
      {shell.edition, unit, *rules, [&ui](std::string_view text) { ShowProgress(ui, text); },
       state.periodTitle, pool, state.data},
      state.options.profile);
  RecordFile monthFile = std::move(*state.monthFile);
  // Moving the file out leaves the optional engaged with a moved-from value; only the reset makes
  // it empty.
  state.monthFile.reset();
  // The title is kept because the next statement is given it on construction.
  state.periodTitle = WriteStatement(statement, std::move(monthFile)).periodTitle;
}

void MainLoop(Shell& shell) {
  Ui& ui = shell.ui;
  ComputePool pool(ComputePool::HelpersBesideTheRun());
  // OpenMonthFile returns false for a refused unit code as well as for leaving. Only leaving
  // raises the flag, so a refusal comes round to a new prompt.
  do {
    ui.SetQuitFlag(false);
    while (OpenMonthFile(shell)) RunStatement(shell, pool);
    ClearPromptLine(ui);
    ClearStatusLine(ui);
  } while (!ui.QuitFlag());
  ui.SetQuitFlag(false);
}

}  // namespace

std::string_view TitleText() {
  return "Υπολογισμός φόρου Οκτωβρίου-Δεκεμβρίου"_cpv;
}

void DrawTitleLine(Ui& ui) {
  FullScreen(ui);
  PutTextAttr(ui, 1, 1, std::string(TitleText()) + "  ", ui.Colours().HighlightAttr);
  WorkArea(ui);
}

void Main(Shell& shell) {
  ShellState& state = shell.state;
  // The shell never changes the process's directory: the start directory stays current.
  state.data = DataDirectory::Current();
  // Set before the parameters screen, which shows the width and can still change it.
  if (shell.start.paperWidth) state.options.paperWidth = *shell.start.paperWidth;
  ShowParameters(shell);
  state.period = shell.start.period.value_or(PayPeriodAfter(shell.host.clock.Today()));
  state.units.Clear();
  DrawTitleLine(shell.ui);
  // The parameters screen returns with the flag up; it is lowered so that a second showing does
  // not start that way.
  shell.ui.SetQuitFlag(false);
  state.currentUnit = 1;
  // The screen loaded the list on leaving; it may have gone since.
  if (!FileExists(state.data, kUnitListName)) ShowParameters(shell);
  LoadUnitList(state.data, state.units);
  CloseUnitList(state.units);
  MainLoop(shell);
}

int RunProgram(const Edition& edition, ConsoleBackend& backend, const ShellHost& host,
               const StartChoices& start) {
  Console console(backend);
  Ui ui(console);
  InitColours(ui);
  Shell shell{ui, edition, host, {}, start};
  const std::string versionText = BuildVersionText();
  // Keeps its initial value when Main returns normally.
  ExitState end;
  try {
    Main(shell);
  } catch (const PrintQueueError& e) {
    end = ExitStateOf(std::current_exception());
    if (host.printerFailure != nullptr) *host.printerFailure = PrintQueueFailureText(e);
  } catch (...) {
    end = ExitStateOf(std::current_exception());
  }
  ExitScreen(ui, end, versionText);
  return ProcessExitStatus(end);
}

int RunTerminalProgram(const Edition& edition, const StartChoices& start) {
  try {
    const std::unique_ptr<PrinterPort> printer =
        MakePrinterPort(PrinterTargetFromEnvironment(std::filesystem::current_path()));
    const SystemClock clock;
    std::string printerFailure;
    int status = 0;
    {
      TerminalBackend terminal;
      status = RunProgram(edition, terminal, {clock, *printer, &printerFailure}, start);
    }
    if (!printerFailure.empty()) std::cerr << printerFailure << "\n";
    return status;
  } catch (const UnknownTerminal&) {
    throw;
  } catch (const std::exception& e) {
    const ExitState end = ExitStateOf(std::current_exception());
    std::cerr << "Runtime error " << end.code << ": " << e.what() << "\n";
    return ProcessExitStatus(end);
  }
}

}  // namespace payroll
