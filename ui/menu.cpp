/*
 * Moves a highlight bar over menu items that are already on the screen, changing cell attributes
 * and leaving the characters alone. Each key first goes through a table of moves and is then
 * tested as an exit key, so one key can do both. The caller's choice is updated as the bar moves.
 */
#include "ui/menu.h"

#include <array>

#include "core/errors.h"
#include "core/text.h"
#include "ui/cells.h"
#include "ui/regions.h"

namespace payroll {
namespace {

// The column step is a whole division: with x0 = 2 and cols = 3 it is 78 / 3 = 26, so item 5
// (index 4) starts at column 28 on row y0 + 1.
void PaintItem(Ui& ui, const MenuLayout& layout, int item, std::uint8_t attr) {
  const int index = item - 1;
  const int col = layout.x0 + (kScreenColumns - layout.x0) / layout.cols * (index % layout.cols);
  const int row = layout.y0 + index / layout.cols;
  for (int r = row; r < row + layout.height; ++r) PaintAttr(ui, col, r, layout.width, attr);
}

// How a key moves the bar: the new choice from the current one.
struct Move {
  Key key;
  int (*to)(int choice, const MenuLayout& layout);
};

constexpr std::array kMoves = {
    Move{keys::kUp,
         [](int choice, const MenuLayout& m) {
           return choice - m.cols < 1 ? m.n : choice - m.cols;
         }},
    Move{keys::kDown,
         [](int choice, const MenuLayout& m) {
           // With 7 items in 3 columns, Down from 5 reaches 8, one past the end, and wraps to 1;
           // from 6 it reaches 9 and stops at 7.
           if (choice + m.cols == m.n + 1) return 1;
           return choice + m.cols > m.n ? m.n : choice + m.cols;
         }},
    Move{keys::kLeft,
         [](int choice, const MenuLayout& m) { return choice - 1 < 1 ? m.n : choice - 1; }},
    Move{keys::kRight,
         [](int choice, const MenuLayout& m) { return choice + 1 > m.n ? 1 : choice + 1; }},
    Move{keys::kHome, [](int, const MenuLayout&) { return 1; }},
    Move{keys::kEnd, [](int, const MenuLayout& m) { return m.n; }},
};

// The choice after a key; the same choice for keys that do not move the bar.
int MovedChoice(Key key, int choice, const MenuLayout& layout) {
  for (const Move& move : kMoves)
    if (move.key == key) return move.to(choice, layout);
  return choice;
}

constexpr char CharOf(Key key) {
  return key.Character().value();
}

}  // namespace

std::optional<char> Menu(Ui& ui, const MenuLayout& layout, std::string_view exitKeys, int& choice) {
  // PaintItem divides by cols, so this test comes before any painting.
  if (layout.cols < 1) throw RunError(error_code::kDivisionByZero);
  const std::uint8_t normal = ui.Colours().NormalAttr;
  const std::uint8_t highlight = ui.Colours().HighlightAttr;
  if (choice < 0) {
    choice = -choice;
    PaintItem(ui, layout, choice, highlight);
    return std::nullopt;
  }
  PaintItem(ui, layout, choice, highlight);
  ui.SetQuitFlag(false);
  HideCursor(ui);
  for (;;) {
    const Key key = ui.Console().ReadKey();
    if (key == keys::kEsc) ui.SetQuitFlag(true);
    const int moved = MovedChoice(key, choice, layout);
    if (moved != choice) {
      PaintItem(ui, layout, choice, normal);
      choice = moved;
      PaintItem(ui, layout, choice, highlight);
    }
    // A key without a character can move the bar but cannot end the menu.
    const std::optional<char> c = key.Character();
    if (c && exitKeys.find(UpCaseGreek(*c)) != std::string_view::npos) {
      ShowCursor(ui);
      return UpCaseGreek(*c);
    }
  }
}

void VerticalMenu(Ui& ui, int& choice, int width) {
  const WindowRect& window = ui.Console().Window();
  // The window's corners count from 0, the layout's coordinates from 1.
  const MenuLayout layout{window.left + 1, window.top + 1, width, 1, 1, WindowHeight(ui)};
  constexpr char kEnterOrEsc[] = {CharOf(keys::kEnter), CharOf(keys::kEsc)};
  Menu(ui, layout, std::string_view(kEnterOrEsc, 2), choice);
}

void PaintAttr(Ui& ui, int x, int y, int count, std::uint8_t attr) {
  auto& cells = ui.Console().Screen().cells;
  // (80, 1) is index 79, so a count of 2 there also colours index 80, column 1 of row 2. Indexes
  // off the screen are skipped.
  const int first = (y - 1) * kScreenColumns + (x - 1);
  for (int i = first; i < first + count; ++i)
    if (0 <= i && i < kScreenCells) cells[static_cast<std::size_t>(i)].attr = attr;
}

}  // namespace payroll
