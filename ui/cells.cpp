/*
 * Writes and copies cells directly in the console's screen buffer and leaves the cursor where it
 * is. The writing functions pass through ClipToWindow, which turns window coordinates into screen
 * ones. Saving and restoring walk the whole current window in the same order, and the buffer
 * records no size, so cells return to their places only in a window of the same width.
 */
#include "ui/cells.h"

#include <algorithm>
#include <optional>

#include "core/text.h"

namespace payroll {
namespace {

// The cells of row y from column x that are inside the window, at most `count` of them.
struct CellRun {
  int col;
  int row;
  int count;
};

// Cuts a run at the right edge only; a start left of or above the window yields nothing. In a
// window from column 10 to 19, x = 8 and count = 5 give col = 17 and min(5, 19 - 17 + 1) = 3
// cells.
std::optional<CellRun> ClipToWindow(const WindowRect& window, int x, int y, int count) {
  const int col = window.left + x - 1;
  const int row = window.top + y - 1;
  if (x < 1 || col > window.right || y < 1 || row > window.bottom || count <= 0)
    return std::nullopt;
  return CellRun{col, row, std::min(count, window.right - col + 1)};
}

}  // namespace

void PutTextAttr(Ui& ui, int x, int y, std::string_view s, std::uint8_t attr) {
  Console& console = ui.Console();
  // The length is limited before the cast, so a very long string cannot overflow the int.
  const auto run =
      ClipToWindow(console.Window(), x, y, static_cast<int>(std::min(s.size(), kMaxTextLength)));
  if (!run) return;
  for (int i = 0; i < run->count; ++i)
    console.Screen().At(run->col + i, run->row) = {s[static_cast<std::size_t>(i)], attr};
}

void PutText(Ui& ui, int x, int y, std::string_view s) {
  PutTextAttr(ui, x, y, s, ui.Console().TextAttr());
}

void FillCells(Ui& ui, int x, int y, int count, char ch, std::uint8_t attr) {
  Console& console = ui.Console();
  const auto run = ClipToWindow(console.Window(), x, y, count);
  if (!run) return;
  for (int i = 0; i < run->count; ++i) console.Screen().At(run->col + i, run->row) = {ch, attr};
}

int WindowHeight(const Ui& ui) {
  return ui.Console().Window().Height();
}

// Two bytes a cell: a window of 80 by 25 needs 4000.
std::uint16_t WindowCellBytes(const Ui& ui) {
  const WindowRect& window = ui.Console().Window();
  return static_cast<std::uint16_t>(window.Width() * window.Height() * 2);
}

std::vector<std::uint8_t> SaveWindowCells(const Ui& ui) {
  const Console& console = ui.Console();
  const WindowRect& window = console.Window();
  std::vector<std::uint8_t> buffer;
  buffer.reserve(WindowCellBytes(ui));
  for (int row = window.top; row <= window.bottom; ++row) {
    for (int col = window.left; col <= window.right; ++col) {
      const Cell& cell = console.Screen().At(col, row);
      buffer.push_back(static_cast<std::uint8_t>(cell.ch));
      buffer.push_back(cell.attr);
    }
  }
  return buffer;
}

void RestoreWindowCells(Ui& ui, std::span<const std::uint8_t> buffer) {
  Console& console = ui.Console();
  const WindowRect& window = console.Window();
  std::size_t next = 0;
  for (int row = window.top; row <= window.bottom; ++row) {
    // Stops when no full pair is left, so a short buffer leaves the remaining cells untouched and
    // a long one has its rest ignored. Adding 1 to next, not subtracting from size(), keeps an
    // empty buffer from wrapping round.
    for (int col = window.left; col <= window.right && next + 1 < buffer.size(); ++col) {
      console.Screen().At(col, row) = {static_cast<char>(buffer[next]), buffer[next + 1]};
      next += 2;
    }
  }
}

}  // namespace payroll
