/*
 * Runs a small settings window over the shared shell state. Each pass redraws the lines, lets the
 * menu pick one and applies the choice at once, so there is nothing to confirm or undo. A change
 * of category also moves the data directory, by the same step that a typed path goes through. Once
 * the quit flag ends the loop, the unit list of the directory then current is loaded.
 */
#include "shell/parameters.h"

#include "core/cp737.h"
#include "core/text.h"
#include "data/file_access.h"
#include "data/unit_list.h"
#include "platform/directories.h"
#include "platform/paths.h"
#include "ui/cells.h"
#include "ui/colours.h"
#include "ui/line_editor.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace payroll {
namespace {

using namespace payroll::literals;

constexpr int kWindowX = 18;
constexpr int kWindowY = 17;
constexpr int kWindowWidth = 43;
constexpr int kWindowHeight = 4;
constexpr int kMenuBarWidth = 10;
constexpr int kPathColumn = 14;
constexpr int kPathFieldLength = 25;
// The label takes 13 columns, so 43 - 13 = 30 are left for the path, from column 14 to column 43.
constexpr std::size_t kPathShown = kWindowWidth - (kPathColumn - 1);

// The values are the menu's choices and also the rows that DrawLines writes and ReadTarget goes
// to, so a change of order must be made in all of these places.
enum Choice { kCategory = 1, kPath = 2, kPaper = 3, kPrinter = 4 };

void DrawLines(Shell& shell, std::string_view displayedPath) {
  Ui& ui = shell.ui;
  const StatementOptions& options = shell.state.options;
  ui.Console().ClearWindow();
  PutText(ui, 1, 1, " Εξοδος    : "_cp + CategoryName(options.category));
  PutText(ui, 1, 2, " Μονοπάτι  : "_cp + FittedPath(displayedPath, kPathShown));
  PutText(ui, 1, 3, " Χαρτί     : "_cp + (options.paperWidth == 0 ? "Φαρδύ"_cp : "Στενό"_cp));
  PutText(ui, 1, 4, " Εκτυπωτής : "_cp + std::string(PrinterTypeName(options.printerType)));
}

std::string CategoryDirectory(const Shell& shell) {
  return std::string(shell.state.options.category == StaffCategory::kAdministrative
                         ? shell.edition.administrativeDirectory
                         : shell.edition.teachingDirectory);
}

void SwitchCategory(StatementOptions& options) {
  options.category = options.category == StaffCategory::kTeaching ? StaffCategory::kAdministrative
                                                                  : StaffCategory::kTeaching;
}

// The directory the typed text denotes; the current one itself after Esc.
std::string ReadTarget(Ui& ui, const DataDirectory& data) {
  ui.Console().GotoXY(kPathColumn, kPath);
  ui.Console().ClearToEndOfLine();
  return ExpandPath(ReadPath(ui, kPathFieldLength), ProgramTextOf(data.Base()));
}

void NextPrinterType(StatementOptions& options) {
  // The remainder brings the last type back to the first, value 0.
  const int next = (static_cast<int>(options.printerType) + 1) % kPrinterTypeCount;
  options.printerType = static_cast<PrinterType>(next);
  // The statement and the list printout use the profile and not the type, so it has to follow
  // every change of type.
  options.profile = BuildProfile(options.printerType);
}

// A failed change is silent; the displayed path follows only a directory with a unit list.
void ChangeDataDirectory(Shell& shell, std::string_view target, std::string& displayedPath) {
  if (const std::optional<DataDirectory> moved = shell.state.data.Moved(target)) {
    shell.state.data = *moved;
    if (FileExists(shell.state.data, kUnitListName))
      displayedPath = ProgramTextOf(shell.state.data.Base());
  }
  // Reset even when the move failed; a unit number has a meaning only within the list of one
  // directory.
  shell.state.currentUnit = 1;
}

}  // namespace

std::string CategoryName(StaffCategory category) {
  if (category == StaffCategory::kAdministrative) return "Διοικητικοί"_cp;
  // The blank goes first, or it would be the character that is put in upper case.
  return UpCaseFirst(TrimLeft(" εκπαιδευτικοί"_cp));
}

std::string FittedPath(std::string_view path, std::size_t width) {
  if (path.size() <= width) return std::string(path);
  constexpr std::string_view kCut = "...";
  // With width 30 a path of 40 characters keeps its last 27, from offset 13, after the three dots.
  // The width must be at least 3.
  return std::string(kCut) + std::string(path.substr(path.size() - (width - kCut.size())));
}

void ShowParameters(Shell& shell) {
  Ui& ui = shell.ui;
  StatementOptions& options = shell.state.options;
  std::string displayedPath = ProgramTextOf(shell.state.data.Base());
  UseNormalAttr(ui);  // the window's background, also on the first screen of a run
  PopupWindow window =
      OpenWindow(ui, kWindowX, kWindowY, kWindowWidth, kWindowHeight, DoubleFrame, "Παράμετροι"_cp);
  int choice = kCategory;
  while (true) {
    DrawLines(shell, displayedPath);
    VerticalMenu(ui, choice, kMenuBarWidth);
    if (ui.QuitFlag()) break;
    switch (choice) {
      case kCategory:
        // The switch comes first because CategoryDirectory reads the new category.
        SwitchCategory(options);
        ChangeDataDirectory(shell, CategoryDirectory(shell), displayedPath);
        break;
      case kPath:
        ChangeDataDirectory(shell, ReadTarget(ui, shell.state.data), displayedPath);
        break;
      case kPaper:
        // Swaps 0, wide, and 1, narrow; this relies on the width holding one of these two.
        options.paperWidth = 1 - options.paperWidth;
        break;
      case kPrinter:
        NextPrinterType(options);
        break;
    }
    // Esc in the path field ends the screen here, after the current directory has been applied to
    // itself.
    if (ui.QuitFlag()) break;
  }
  LoadUnitList(shell.state.data, shell.state.units);
  CloseUnitList(shell.state.units);
  CloseWindow(ui, std::move(window));
}

}  // namespace payroll
