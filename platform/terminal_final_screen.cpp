#include "platform/terminal_final_screen.h"

#include <curses.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "core/cp737.h"
#include "platform/terminal_resize.h"

namespace payroll::terminal {
namespace {

// A control string of the terminal's description, or nothing where it has none.
const char* Capability(const char* name) {
  const char* text = tigetstr(name);
  // The library's mark of a name that is not a string capability is the address -1.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return text == reinterpret_cast<const char*>(-1) ? nullptr : text;
}

void Send(const char* name) {
  if (const char* text = Capability(name)) putp(text);
}

void SendWith(const char* name, int value) {
  if (const char* text = Capability(name)) putp(tiparm(text, value));
}

bool operator==(const CellStyle& a, const CellStyle& b) {
  return a.pair == b.pair && a.bold == b.bold && a.blink == b.blink && a.reverse == b.reverse;
}

void UseStyle(const CellStyle& style, ColourDepth depth) {
  Send("sgr0");
  if (style.bold) Send("bold");
  if (style.blink) Send("blink");
  if (style.reverse) Send("rev");
  if (depth == ColourDepth::kNone) return;
  const PairColours colours = ColoursOfPair(style.pair, depth);
  SendWith("setaf", colours.foreground);
  SendWith("setab", colours.background);
}

void DrawCells(const ScreenBuffer& screen, int row, int columns, ColourDepth depth) {
  std::optional<CellStyle> current;
  std::string glyph;
  for (int col = 0; col < columns; ++col) {
    const Cell& cell = screen.At(col, row);
    const CellStyle style = StyleOf(cell.attr, depth);
    if (!current || !(*current == style)) {
      UseStyle(style, depth);
      current = style;
    }
    glyph.clear();
    cp737::AppendUtf8(glyph, cp737::ToScreenGlyph(static_cast<std::uint8_t>(cell.ch)));
    std::fputs(glyph.c_str(), stdout);
  }
  Send("sgr0");
}

}  // namespace

void RepaintFinalScreen(const ScreenBuffer& screen, const CursorView& cursor, ColourDepth depth) {
  // A narrower terminal gets the columns that fit, so that no row wraps onto the next line.
  const std::optional<TerminalSize> size = CurrentTerminalSize();
  const int width = size ? size->columns : COLS;
  const int columns = std::min(width, kScreenColumns);
  // A terminal no wider than the screen and without the delayed wrap moves to the next line
  // after the last column by itself, and would scroll after the bottom-right cell.
  const bool wrapsAtOnce = tigetflag("xenl") <= 0 && width <= kScreenColumns;
  for (int row = 0; row < kScreenRows; ++row) {
    const bool last = row == kScreenRows - 1;
    DrawCells(screen, row, last && wrapsAtOnce ? columns - 1 : columns, depth);
    if (!last && !wrapsAtOnce) std::fputs("\r\n", stdout);
  }
  std::fputs("\r", stdout);
  if (const int up = kScreenRows - 1 - cursor.row; up > 0) SendWith("cuu", up);
  if (cursor.col > 0) SendWith("cuf", cursor.col);
  std::fflush(stdout);
}

}  // namespace payroll::terminal
