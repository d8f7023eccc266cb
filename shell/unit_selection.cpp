/*
 * Turns the user's input into a selected unit with its month file open. SelectUnit repeats its
 * prompt until the current number lies in the table, then records the file code. OpenMonthFile
 * builds on it, checking the codes before it looks for a file and repeating the search while the
 * user agrees. Leaving is told through the shared quit flag, which callers must read before
 * relying on the selection.
 */
#include "shell/unit_selection.h"

#include <algorithm>

#include "core/cp737.h"
#include "core/text.h"
#include "data/file_access.h"
#include "data/unit_code.h"
#include "ui/line_editor.h"
#include "ui/line_list.h"
#include "ui/prompts.h"
#include "ui/regions.h"
#include "ui/windows.h"

namespace payroll {
namespace {

using namespace payroll::literals;

constexpr int kUnitPromptColumn = 20;
constexpr int kFilePromptColumn = 12;
constexpr int kUnitFieldLength = 3;
constexpr int kListLeft = 10;
constexpr int kListRight = 70;
constexpr int kListTop = 6;
constexpr int kListRows = 17;

std::string UnitStatusText(int unitCount) {
  return "Απο  "_cp + Highlighted("1") + "   μέχρι  "_cp +
         Highlighted(WordToStr(static_cast<std::uint16_t>(unitCount), 3)) + "       " +
         Highlighted("Esc") + "  Menu        " + Highlighted("\x11─┘"_cp) +
         "  Κατάλογος υπηρεσιών"_cp;
}

// Latin T and Greek Τ look alike but are different characters, so both count, in either case. A
// key without a character is no print key.
bool IsPrintKey(Key key) {
  const std::optional<char> c = key.Character();
  return c && (UpCaseGreek(*c) == 'T' || UpCaseGreek(*c) == Cp737Char("Τ"));
}

// False for 0, which "-" can reach, and for every number when the table is empty.
bool IsUnitOfTable(const ShellState& state) {
  return state.currentUnit >= 1 && state.currentUnit <= state.units.UnitCount();
}

// The pick list of every unit, positioned on the current one; "T" prints it. The list is built
// afresh for every showing, so that a second one within the same prompt lists each unit once.
void PickFromList(Shell& shell) {
  Ui& ui = shell.ui;
  ShellState& state = shell.state;
  const int count = state.units.UnitCount();
  ClearStatusLine(ui);
  ClearPromptLine(ui);
  // An empty table still gets a one-row panel, so that the window is valid.
  const int rows = std::clamp(count, 1, kListRows);
  // Five units give a last row of 6 - 1 + 5 = 10; from 17 units on it stays at 22.
  FramedPanel(ui, kListLeft, kListTop, kListRight, kListTop - 1 + rows, PanelStyle::kDouble);
  LineList list(ui, 0);
  for (int k = 1; k <= count; ++k) list.Add(UnitListLine(k, state.units.Entry(k)));
  list.SetCurrent(state.currentUnit);
  list.SetTop(IsUnitOfTable(state) ? state.currentUnit : 1);
  list.Pick("\rT"_cp + "Τ"_cp);
  if (IsPrintKey(list.LastKey()))
    list.PrintAll(shell.host.printer, state.options.profile.PrinterInit());
  // Taken whichever key ended the pick, so printing the list also selects a unit.
  state.currentUnit = list.Current();
}

void ApplyEntry(ShellState& state, const IntegerEntry& entry) {
  switch (entry.command) {
    case '+':
      if (state.currentUnit < state.units.UnitCount()) ++state.currentUnit;
      break;
    // The step down may reach 0 although the step up stops at the count: from 1, "-" gives 0,
    // SelectUnit asks again, and "+" returns to 1.
    case '-':
      if (state.currentUnit > 0) --state.currentUnit;
      break;
    default:
      // An entry without a value keeps the current unit, from which the pick list then starts.
      if (entry.value) state.currentUnit = *entry.value;
  }
}

// Tells that a unit's code cannot name its files and waits for a key.
void RefuseUnitCode(Ui& ui, std::string_view code) {
  PromptLine(ui, 1);
  ui.Console().Write("\a" + UnsafeUnitCodeMessage(code) + "  ");
  // Without the wait the next prompt would replace the message at once.
  ui.Console().ReadKey();
}

}  // namespace

std::string UnitListLine(int k, const UnitEntry& unit) {
  // The widths 3 + 1 + 30 + 25 make 59, the space between the sides of a frame from column 10 to
  // 70.
  return WordToStr(static_cast<std::uint16_t>(k), 3) + " " + Align(unit.UnitName(), 30, 'L') +
         Align(unit.ClearingOfficer(), 25, 'L');
}

void SelectUnit(Shell& shell) {
  Ui& ui = shell.ui;
  ShellState& state = shell.state;
  do {
    StatusLine(ui, UnitStatusText(state.units.UnitCount()));
    PromptLine(ui, kUnitPromptColumn);
    ui.Console().Write("Δώσε τον α/α της υπηρεσίας "_cp);
    const IntegerEntry entry = ReadInteger(ui, kUnitFieldLength, 1, state.units.UnitCount());
    // On this way out currentUnitCode still holds the code of an earlier selection.
    if (ui.QuitFlag()) return;
    ApplyEntry(state, entry);
    if (entry.empty) {
      PickFromList(shell);
      if (ui.QuitFlag()) return;
    }
  } while (!IsUnitOfTable(state));
  state.currentUnitCode = state.units.Entry(state.currentUnit).FileCode();
}

bool OpenMonthFile(Shell& shell) {
  Ui& ui = shell.ui;
  ShellState& state = shell.state;
  SelectUnit(shell);
  while (!ui.QuitFlag()) {
    const std::string unitCode = state.units.Entry(state.currentUnit).UnitCode();
    // Both forms are tested, since the file is opened by the file code while the message shows the
    // unit code.
    if (!IsSafeUnitCode(unitCode) || !IsSafeUnitCode(state.currentUnitCode)) {
      RefuseUnitCode(ui, unitCode);
      return false;
    }
    // Looked up anew on each pass, so that a file supplied while the question stands is found.
    const bool exists = MonthFileExists(state.data, state.currentUnitCode);
    PromptLine(ui, kFilePromptColumn);
    if (exists) {
      state.monthFile.emplace(
          OpenMonthData(state.data, state.currentUnitCode, shell.edition.recordSize));
      return true;
    }
    ui.Console().Write("Το αρχείο "_cp + state.currentUnitCode +
                       " ΔΕΝ ΥΠΑΡΧΕΙ. Να ξαναπροσπαθήσω;(Ν/Ο) "_cp);
    if (!AskYesNo(ui)) ui.SetQuitFlag(true);
  }
  return false;
}

}  // namespace payroll
