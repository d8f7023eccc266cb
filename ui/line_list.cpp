/*
 * Runs a scrolling pick list and sends its lines to a printer. Pick draws the page, then reads
 * keys and hands those that do not end the choice to Move, which finds the handler in a table. The
 * handlers share top_, bottom_ and current_: the page keys set them roughly and let ComputePage
 * bring them into agreement, while Up and Down adjust them and scroll by a single row. Down relies
 * on bottom_, so a Redraw must come before it, as Pick ensures.
 */
#include "ui/line_list.h"

#include <algorithm>
#include <array>

#include "core/cp737.h"
#include "core/text.h"
#include "platform/console_keys.h"
#include "ui/cells.h"
#include "ui/colours.h"
#include "ui/prompts.h"
#include "ui/regions.h"

namespace payroll {
namespace {

using namespace payroll::literals;

constexpr std::size_t kMaxLineLength = 80;

// Key names highlighted, separators in the normal colour.
const std::string& KeyHelp() {
  static const std::string help = Highlighted("Home") + " / " + Highlighted("End") + " / " +
                                  Highlighted("PgUp") + " / " + Highlighted("PgDn") + " / " +
                                  Highlighted("\x18") + "/ " + Highlighted("\x19") + " / " +
                                  Highlighted("\x11─┘"_cp) + "    " + Highlighted("Esc");
  return help;
}

// How long the printer wait pauses between two looks at the port.
constexpr int kPrinterPollMilliseconds = 250;

}  // namespace

// The cut applies to the stored line, so it holds for printing as well as for the screen.
void LineList::Add(std::string_view text) {
  lines_.emplace_back(text.substr(0, kMaxLineLength));
}

int LineList::PageHeight() const {
  return WindowHeight(ui_);
}

// Clears the window, pulls the highlight into the page and returns the number of lines to draw.
// With 25 lines, a height of 10 and top_ = 21, bottom_ is first 31, the highlight is held to 25 at
// most, bottom_ becomes 26 and 5 lines are drawn. An empty list gives current_ = 0 and no lines.
int LineList::ComputePage() {
  UseNormalAttr(ui_);
  ui_.Console().ClearWindow();
  const int height = PageHeight();
  bottom_ = top_ + height;
  // A highlight of 0 means none and is left alone.
  if (current_ != 0 && current_ < top_) current_ = top_;
  if (current_ >= bottom_) current_ = bottom_ - 1;
  // Home and PgUp put the highlight on line 1, which an empty list lacks.
  if (current_ > Count()) current_ = Count();
  if (Count() < bottom_) bottom_ = Count() + 1;
  return std::min(bottom_ - top_, height);
}

void LineList::Redraw() {
  const int lines = ComputePage();
  for (int k = top_; k < top_ + lines; ++k) DrawLine(k);
}

void LineList::DrawLine(int k) {
  // Skips lines outside the list or the page, so Up and Down may ask for a line that does not
  // exist or has scrolled away; Line would throw for a number outside the list.
  if (k < 1 || k > Count() || k < top_ || k >= top_ + PageHeight()) return;
  const std::string& line = Line(k);
  const std::string_view shown =
      width_ == 0 ? std::string_view(line)
                  : std::string_view(line).substr(0, static_cast<std::size_t>(width_));
  const ColourScheme& colours = ui_.Colours();
  PutTextAttr(ui_, 1, k - top_ + 1, shown,
              k == current_ ? colours.HighlightAttr : colours.NormalAttr);
}

void LineList::ShowKeyHelp() {
  StatusLine(ui_, KeyHelp());
}

void LineList::Home() {
  top_ = 1;
  current_ = 1;
  Redraw();
}

void LineList::End() {
  const int height = PageHeight();
  top_ = height * (Count() / height) + 1;
  if (top_ == Count() + 1) top_ -= height;
  top_ = std::max(top_, 1);
  current_ = Count();
  Redraw();
}

void LineList::PageUp() {
  top_ -= PageHeight();
  if (top_ < 1) {
    top_ = 1;
    current_ = 1;
  }
  Redraw();
}

void LineList::PageDown() {
  // True when the last line is already shown; then only the highlight moves, to that line.
  // Otherwise the page advances and ComputePage pulls the highlight to its first line.
  if (Count() < top_ + PageHeight())
    current_ = Count();
  else
    top_ += PageHeight();
  Redraw();
}

void LineList::Up() {
  if (current_ < 2) return;
  // current_ changes before the old line is drawn, because DrawLine takes the colour from
  // comparing with it.
  --current_;
  DrawLine(current_ + 1);
  if (current_ < top_) {
    ui_.Console().GotoXY(1, 1);
    // Pushes the rows down and frees row 1. top_ must follow before the new line is drawn, since
    // DrawLine computes the row from it.
    ui_.Console().InsertLine();
    --top_;
    // The last line shown drops out only from a full page; on a page that the list's end left
    // short it stays.
    bottom_ = std::min(bottom_, top_ + PageHeight());
  }
  DrawLine(current_);
}

void LineList::Down() {
  if (current_ >= Count()) return;
  // Without a highlight Down takes the first line shown: after PgDn that is not line 1, which
  // would be highlighted off the page and then chosen unseen.
  if (current_ == 0) current_ = std::min(top_, Count()) - 1;
  ++current_;
  DrawLine(current_ - 1);
  if (current_ >= bottom_) {
    ui_.Console().GotoXY(1, 1);
    ui_.Console().DeleteLine();
    ++top_;
    ++bottom_;
  }
  DrawLine(current_);
}

void LineList::Move(Key key) {
  struct KeyAction {
    Key key;
    void (LineList::*action)();
  };
  static constexpr std::array kActions = {
      KeyAction{keys::kHome, &LineList::Home},   KeyAction{keys::kEnd, &LineList::End},
      KeyAction{keys::kPgUp, &LineList::PageUp}, KeyAction{keys::kPgDn, &LineList::PageDown},
      KeyAction{keys::kUp, &LineList::Up},       KeyAction{keys::kDown, &LineList::Down},
  };
  for (const KeyAction& entry : kActions)
    if (entry.key == key) return (this->*entry.action)();
}

void LineList::Pick(std::string_view exitKeys) {
  ui_.SetQuitFlag(false);
  HideCursor(ui_);
  Redraw();
  ShowKeyHelp();
  for (;;) {
    // Stored before the tests, so LastKey also reports Esc.
    lastKey_ = ui_.Console().ReadKey();
    const std::optional<char> c = lastKey_.Character();
    // Only the key is converted to upper case, so exitKeys must already hold upper-case letters.
    // Exit keys take precedence over movement.
    if (c && exitKeys.find(UpCaseGreek(*c)) != std::string_view::npos) break;
    if (lastKey_ == keys::kEsc) {
      ui_.SetQuitFlag(true);
      break;
    }
    Move(lastKey_);
  }
  // Both ways out of the loop break to here, so the cursor comes back after Esc too.
  ShowCursor(ui_);
}

void LineList::PrintAll(PrinterPort& port, std::string_view printerInit) {
  const std::unique_ptr<PrinterOutput> printer = OpenPrinter(ui_, port, printerInit);
  // Prints the stored lines in full; width_ limits only what the screen shows.
  for (const std::string& line : lines_) {
    printer->Write(line);
    printer->Write("\r\n");
  }
  FormFeed(*printer);
  printer->Close();
}

void WaitForPrinter(Ui& ui, const PrinterPort& port) {
  if (port.Ready()) return;
  StatusLine(ui, status_code::kToggleBlink +
                     "Ετοιμάστε τον εκτυπωτή και βάλτε το χαρτί στην αρχή πριν συνεχίσετε"_cp +
                     status_code::kToggleBlink);
  Console& console = ui.Console();
  // A QuitFlag that is already set ends the wait before the first bell.
  while (!port.Ready() && !ui.QuitFlag()) {
    console.Write("\a");
    // A key is read only when one is waiting, so the loop goes on looking at the port; keys other
    // than Esc are consumed without effect.
    if (console.KeyPressed() && console.ReadKey() == keys::kEsc) ui.SetQuitFlag(true);
    console.Delay(kPrinterPollMilliseconds);
  }
}

std::unique_ptr<PrinterOutput> OpenPrinter(Ui& ui, PrinterPort& port,
                                           std::string_view printerInit) {
  WaitForPrinter(ui, port);
  std::unique_ptr<PrinterOutput> printer = port.Open();
  // Written before the printer is handed over, so it precedes everything the caller prints.
  printer->Write(printerInit);
  return printer;
}

}  // namespace payroll
