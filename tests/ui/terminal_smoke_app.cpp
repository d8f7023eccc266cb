// A small program on the terminal backend for the smoke test: a title row, the framed
// "Παράμετροι" window with four items and a menu over them. "Λ" (typed in either case) reports
// the chosen item on the status row, "Δ" does four seconds of work that reads no key (as a long
// statement run does), Esc ends the program, Ctrl-C stops it with code 255.
#include <chrono>
#include <cstdio>
#include <thread>

#include "core/cp737.h"
#include "core/errors.h"
#include "platform/console.h"
#include "platform/terminal.h"
#include "ui/cells.h"
#include "ui/colours.h"
#include "ui/menu.h"
#include "ui/prompts.h"
#include "ui/regions.h"
#include "ui/windows.h"

namespace payroll {
namespace {

using namespace payroll::literals;

void Work(Ui& ui) {
  StatusLine(ui, "Εργασία..."_cp);
  ui.Console().Flush();
  std::this_thread::sleep_for(std::chrono::seconds(4));
  StatusLine(ui, "Τέλος εργασίας"_cp);
}

void ShowParameters(Ui& ui) {
  Console& console = ui.Console();
  PopupWindow window = OpenWindow(ui, 18, 17, 43, 4, DoubleFrame, "Παράμετροι"_cp);
  console.ClearWindow();
  console.WriteLine(" Εξοδος    : Εκπαιδευτικοί"_cp);
  console.WriteLine(" Μονοπάτι  : /δοκιμή"_cp);
  console.WriteLine(" Χαρτί     : Στενό"_cp);
  console.Write(" Εκτυπωτής : Epson Mode"_cp);
  const WindowRect& interior = console.Window();
  const MenuLayout layout{interior.left + 1, interior.top + 1, 10, 1, 1, 4};
  const std::string exitKeys = "\x1bΛΔ"_cp;
  int choice = 1;
  for (char key; (key = Menu(ui, layout, exitKeys, choice).value_or('\x1b')) != '\x1b';) {
    if (key == Cp737Char("Δ")) {
      Work(ui);
      continue;
    }
    StatusLine(ui, "Επιλογή "_cp + std::to_string(choice) + ", πλήκτρο "_cp + Highlighted("Λ"_cp));
  }
  CloseWindow(ui, std::move(window));
}

int Run() {
  TerminalBackend terminal;
  Console console(terminal);
  Ui ui(console);
  InitColours(ui);
  UseNormalAttr(ui);
  FullScreen(ui);
  console.ClearWindow();
  PutTextAttr(ui, 1, 1, " Δοκιμή τερματικού "_cp, ui.Colours().HighlightAttr);
  try {
    ShowParameters(ui);
  } catch (const StopProgram& stop) {
    FramedPanel(ui, 30, 20, 50, 20, PanelStyle::kAlertDouble);
    console.Write(" Λάθος"_cp);
    return stop.Code();
  }
  FramedPanel(ui, 30, 20, 50, 20, PanelStyle::kDouble);
  console.Write(" Τέλος δοκιμής"_cp);
  return 0;
}

}  // namespace
}  // namespace payroll

int main() {
  try {
    return payroll::Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (...) {
    return 1;
  }
}
