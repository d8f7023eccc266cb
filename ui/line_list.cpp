#include "ui/line_list.h"

#include <algorithm>

#include "core/cp737.h"
#include "core/text.h"
#include "platform/console_keys.h"
#include "ui/cells.h"
#include "ui/colours.h"
#include "ui/line_editor.h"
#include "ui/prompts.h"
#include "ui/regions.h"

namespace payroll {
namespace {

using namespace payroll::literals;

constexpr std::size_t kMaxLineLength = 80;

constexpr std::uint16_t Extended(std::uint8_t scanCode) {
  return static_cast<std::uint16_t>(scanCode << 8);
}

// Key names highlighted, separators in the normal colour.
const std::string& KeyHelp() {
  static const std::string help =
      "\x01Home\x02 / \x01"
      "End\x02 / \x01PgUp\x02 / \x01PgDn\x02 / \x01\x18\x02/ \x01\x19\x02 / "
      "\x01\x11"
      "─┘\x02    \x01"
      "Esc\x02"_cp;
  return help;
}

// How long the printer wait pauses between two looks at the port.
constexpr int kPrinterPollMilliseconds = 250;

}  // namespace

void LineList::Add(std::string_view text) {
  lines_.emplace_back(text.substr(0, kMaxLineLength));
}

int LineList::PageHeight() const {
  return WindowHeight(ui_);
}

int LineList::ComputePage() {
  UseNormalAttr(ui_);
  ui_.Console().ClearWindow();
  const int height = PageHeight();
  bottom_ = top_ + height;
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
}

void LineList::End() {
  const int height = PageHeight();
  top_ = height * (Count() / height) + 1;
  if (top_ == Count() + 1) top_ -= height;
  top_ = std::max(top_, 1);
  current_ = Count();
}

void LineList::PageUp() {
  top_ -= PageHeight();
  if (top_ < 1) {
    top_ = 1;
    current_ = 1;
  }
}

void LineList::PageDown() {
  if (Count() < top_ + PageHeight())
    current_ = Count();
  else
    top_ += PageHeight();
}

void LineList::Up() {
  if (current_ < 2) return;
  --current_;
  DrawLine(current_ + 1);
  if (current_ < top_) {
    ui_.Console().GotoXY(1, 1);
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

void LineList::Pick(std::string_view exitKeys) {
  ui_.SetQuitFlag(false);
  HideCursor(ui_);
  Redraw();
  ShowKeyHelp();
  for (;;) {
    lastKey_ = ReadKeyCode(ui_);
    const char low = static_cast<char>(lastKey_ & 0xFF);
    if (low != '\0' && exitKeys.find(UpCaseGreek(low)) != std::string_view::npos) break;
    if (lastKey_ == key_code::kEsc) {
      ui_.SetQuitFlag(true);
      break;
    }
    switch (lastKey_) {
      case Extended(scan_code::kHome):
        Home();
        Redraw();
        break;
      case Extended(scan_code::kEnd):
        End();
        Redraw();
        break;
      case Extended(scan_code::kPgUp):
        PageUp();
        Redraw();
        break;
      case Extended(scan_code::kPgDn):
        PageDown();
        Redraw();
        break;
      case Extended(scan_code::kUp):
        Up();
        break;
      case Extended(scan_code::kDown):
        Down();
        break;
      default:
        break;
    }
  }
  ShowCursor(ui_);
}

void LineList::PrintAll(PrinterPort& port, std::string_view printerInit) {
  const std::unique_ptr<PrinterOutput> printer = OpenPrinter(ui_, port, printerInit);
  for (const std::string& line : lines_) {
    printer->Write(line);
    printer->Write("\r\n");
  }
  FormFeed(*printer);
  printer->Close();
}

void WaitForPrinter(Ui& ui, const PrinterPort& port) {
  if (port.Ready()) return;
  StatusLine(ui, "\0Ετοιμάστε τον εκτυπωτή και βάλτε το χαρτί στην αρχή πριν συνεχίσετε\0"_cp);
  Console& console = ui.Console();
  while (!port.Ready() && !ui.QuitFlag()) {
    console.Write("\a");
    if (console.KeyPressed() && ReadKeyCode(ui) == key_code::kEsc) ui.SetQuitFlag(true);
    console.Delay(kPrinterPollMilliseconds);
  }
}

std::unique_ptr<PrinterOutput> OpenPrinter(Ui& ui, PrinterPort& port,
                                           std::string_view printerInit) {
  WaitForPrinter(ui, port);
  std::unique_ptr<PrinterOutput> printer = port.Open();
  printer->Write(printerInit);
  return printer;
}

}  // namespace payroll
