/*
 * Turns the fuzz input into a window, a list, exit keys and key presses, runs Pick on them and
 * checks the result. Bytes are spent in a fixed order: window, display width, list, and all that
 * remain as keys. After a pick that was not stopped, the quit flag, the highlight, the page and
 * the cells outside the window are compared with the state the list reports.
 */
#include <algorithm>
#include <string>

#include "core/errors.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_keys.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "ui/line_editor.h"
#include "ui/line_list.h"
#include "ui/regions.h"

namespace payroll::fuzz {
namespace {

constexpr Cell kBackground = {'#', 0x5A};
constexpr int kLowestWindowRow = 24;  // row 25 is the status line

void PlaceWindow(Ui& ui, InputReader& in) {
  // Each bound limits the next, so the window is never inverted and stays off the status line: a
  // third byte of 23 gives y1 = 24, and y2 is then 24 + n % 1 = 24.
  const int x1 = 1 + in.Byte() % kScreenColumns;
  const int x2 = x1 + in.Byte() % (kScreenColumns - x1 + 1);
  const int y1 = 1 + in.Byte() % kLowestWindowRow;
  const int y2 = y1 + in.Byte() % (kLowestWindowRow - y1 + 1);
  SetWindow(ui, x1, y1, x2, y2, ui.Colours().NormalAttr);
}

// The lines and a starting place as a caller may set them: the highlight on a line or on none,
// the first line shown any line of the list. Returns the exit keys.
std::string FillList(LineList& list, InputReader& in) {
  const int count = in.Byte();
  for (int k = 0; k < count; ++k) list.Add(in.Text(90));
  std::string exitKeys = in.Text(6);
  list.SetCurrent(in.Byte() % (count + 1));
  // An empty list still gets top 1; max keeps the modulus from being zero.
  list.SetTop(1 + in.Byte() % std::max(count, 1));
  return exitKeys;
}

// The window shows lines top, top + 1, ... each cut to the display width and to the window,
// the current one in HighlightAttr, the rest of every row blank.
void CheckPage(const Ui& ui, const LineList& list, int width) {
  const Console& console = ui.Console();
  const WindowRect& w = console.Window();
  for (int row = 0; row < w.Height(); ++row) {
    const int k = list.Top() + row;
    std::string shown = k <= list.Count() ? list.Line(k) : std::string();
    // A width of 0 sets no limit; the column loop still cuts at the window's edge.
    if (width != 0) shown = shown.substr(0, static_cast<std::size_t>(width));
    const std::uint8_t attr =
        k == list.Current() ? ui.Colours().HighlightAttr : ui.Colours().NormalAttr;
    for (int col = 0; col < w.Width(); ++col) {
      const Cell& cell = console.Screen().At(w.left + col, w.top + row);
      const bool text = col < static_cast<int>(shown.size());
      const Cell expected = text ? Cell{shown[static_cast<std::size_t>(col)], attr}
                                 : Cell{' ', ui.Colours().NormalAttr};
      Check(cell == expected, "the page does not show the list as it stands");
    }
  }
}

void CheckOutsideWindow(const Console& console) {
  const WindowRect& w = console.Window();
  // Rows count from 0 here, so rows 0 to 23 are compared and the status line, row 24, is left out.
  for (int row = 0; row < kLowestWindowRow; ++row)
    for (int col = 0; col < kScreenColumns; ++col)
      if (col < w.left || col > w.right || row < w.top || row > w.bottom)
        Check(console.Screen().At(col, row) == kBackground, "the list wrote outside its window");
}

void CheckPlace(const LineList& list, int height) {
  Check(list.Current() >= 0 && list.Current() <= list.Count(), "the highlight left the list");
  Check(list.Top() >= 1 && list.Top() <= std::max(list.Count(), 1), "the page left the list");
  if (list.Current() != 0)
    Check(list.Top() <= list.Current() && list.Current() < list.Top() + height,
          "the highlighted line is not on the page");
}

}  // namespace

void FuzzPickList(Input input) {
  InputReader in(input);
  HeadlessBackend keys;
  Console console(keys);
  Ui ui(console);
  console.Screen().cells.fill(kBackground);
  PlaceWindow(ui, in);
  const int width = in.Byte() % 100;
  LineList list(ui, width);
  const std::string exitKeys = FillList(list, in);
  ScriptKeys(keys, in.Rest());
  // Typed after the scripted keys, so that a pick they did not end still finds an Esc.
  keys.Type("\x1b");
  try {
    list.Pick(exitKeys);
  } catch (const StopProgram& e) {
    Check(e.Code() == stop_code::kCtrlBreak, "the list stopped with " + std::to_string(e.Code()));
    return;
  }
  // Esc counts as quitting only when it is not itself an exit key: with '\x1b' in exitKeys the
  // flag must stay false.
  const bool escKey = list.LastKey() == keys::kEsc && exitKeys.find('\x1b') == std::string::npos;
  Check(ui.QuitFlag() == escKey, "QuitFlag disagrees with the key that ended the pick");
  // The place is checked first because CheckPage reads lines starting from Top.
  CheckPlace(list, console.Window().Height());
  CheckPage(ui, list, width);
  CheckOutsideWindow(console);
}

}  // namespace payroll::fuzz
