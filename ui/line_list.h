#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_port.h"
#include "ui/context.h"

namespace payroll {

// A scrolling pick list of text lines in the current window, one of them highlighted. The
// caller builds the lines, opens the window, may place `current` and `top`, runs Pick and reads
// back the highlighted line and the key that ended the choice. The list has no fixed limit.
class LineList {
 public:
  // `width` characters of each line are shown; 0 shows the whole line.
  LineList(Ui& ui, int width) : ui_(ui), width_(width) {}

  // Appends a line, cut to 80 characters.
  void Add(std::string_view text);

  // Moves the highlight with Home, End, PgUp, PgDn and the arrows until an ordinary key whose
  // upper-case form (UpCaseGreek) is in exitKeys, or Esc, which sets QuitFlag.
  void Pick(std::string_view exitKeys);

  // Draws the visible page after pulling `current` into it.
  void Redraw();

  // Prints every line on the printer, each ending in CR LF, then a form feed.
  void PrintAll(PrinterPort& port, std::string_view printerInit);

  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& Line(int k) const { return lines_.at(static_cast<std::size_t>(k - 1)); }
  // The highlighted line; 0 when none is.
  int Current() const { return current_; }
  void SetCurrent(int k) { current_ = k; }
  // The first line shown.
  int Top() const { return top_; }
  void SetTop(int k) { top_ = k; }
  // The key that ended the last Pick.
  Key LastKey() const { return lastKey_; }

 private:
  int PageHeight() const;
  int ComputePage();
  void DrawLine(int k);
  void ShowKeyHelp();
  // What the keys of Pick do; the page keys redraw the page.
  void Home();
  void End();
  void PageUp();
  void PageDown();
  void Up();
  void Down();
  // Moves the highlight as the key says; any other key changes nothing.
  void Move(Key key);

  Ui& ui_;
  int width_;
  std::vector<std::string> lines_;
  int top_ = 1;
  int bottom_ = 0;  // the line after the last one shown
  int current_ = 1;
  Key lastKey_;
};

// Waits until the printer port is ready or the user presses Esc (which sets QuitFlag). While it
// waits the status line asks for the printer and the bell sounds.
void WaitForPrinter(Ui& ui, const PrinterPort& port);

// WaitForPrinter, then opens the port and writes printerInit. After Esc the port is opened all
// the same; the caller sees QuitFlag.
std::unique_ptr<PrinterOutput> OpenPrinter(Ui& ui, PrinterPort& port, std::string_view printerInit);

}  // namespace payroll
