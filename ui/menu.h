#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/context.h"

namespace payroll {

// Where the items of a menu lie. Item k (1-based) is at row y0 + (k - 1) div cols and column
// x0 + ((80 - x0) div cols) x ((k - 1) mod cols): a row-major grid, absolute coordinates.
struct MenuLayout {
  int x0;
  int y0;
  int width;   // cells the bar covers on each row
  int height;  // screen rows of one item
  int cols;    // items per row; 1 for a list
  int n;       // items, numbered 1..n
};

// Moves a bar in HighlightAttr over items already on the screen in NormalAttr with the arrow
// keys, Home and End, and returns the key that ended the choice: one of exitKeys, compared after
// UpCaseGreek (so letters are given in upper case). Esc sets QuitFlag; it ends the menu only
// when it is among the exit keys. A negative choice paints the bar on item -choice, makes the
// choice positive and returns at once without a key. The bar stays on the chosen item.
std::optional<char> Menu(Ui& ui, const MenuLayout& layout, std::string_view exitKeys, int& choice);

// A menu over the rows of the current window with a bar `width` cells wide, ended by Enter or
// Esc; QuitFlag tells which.
void VerticalMenu(Ui& ui, int& choice, int width);

// Sets the attribute of count cells from absolute (x, y), characters unchanged; a count that
// passes the end of a row goes on at the start of the next one.
void PaintAttr(Ui& ui, int x, int y, int count, std::uint8_t attr);

}  // namespace payroll
