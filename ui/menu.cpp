#include "ui/menu.h"

#include "core/errors.h"
#include "core/text.h"
#include "ui/cells.h"
#include "ui/regions.h"

namespace payroll {
namespace {

void PaintItem(Ui& ui, const MenuLayout& layout, int item, std::uint8_t attr) {
  const int index = item - 1;
  const int col = layout.x0 + (kScreenColumns - layout.x0) / layout.cols * (index % layout.cols);
  const int row = layout.y0 + index / layout.cols;
  for (int r = row; r < row + layout.height; ++r) PaintAttr(ui, col, r, layout.width, attr);
}

// The choice after an extended key; the same choice for keys that do not move.
int MovedChoice(std::uint8_t scanCode, int choice, const MenuLayout& layout) {
  const int n = layout.n;
  switch (scanCode) {
    case scan_code::kUp:
      return choice - layout.cols < 1 ? n : choice - layout.cols;
    case scan_code::kDown:
      if (choice + layout.cols == n + 1) return 1;
      return choice + layout.cols > n ? n : choice + layout.cols;
    case scan_code::kLeft:
      return choice - 1 < 1 ? n : choice - 1;
    case scan_code::kRight:
      return choice + 1 > n ? 1 : choice + 1;
    case scan_code::kHome:
      return 1;
    case scan_code::kEnd:
      return n;
    default:
      return choice;
  }
}

}  // namespace

std::optional<char> Menu(Ui& ui, const MenuLayout& layout, std::string_view exitKeys, int& choice) {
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
  Console& console = ui.Console();
  char c;
  do {
    c = UpCaseGreek(console.ReadKey());
    if (c == char_code::kEsc) {
      ui.SetQuitFlag(true);
    } else if (c == '\0') {
      const int moved = MovedChoice(static_cast<std::uint8_t>(console.ReadKey()), choice, layout);
      if (moved != choice) {
        PaintItem(ui, layout, choice, normal);
        choice = moved;
        PaintItem(ui, layout, choice, highlight);
      }
    }
  } while (exitKeys.find(c) == std::string_view::npos);
  ShowCursor(ui);
  return c;
}

void VerticalMenu(Ui& ui, int& choice, int width) {
  const WindowRect& window = ui.Console().Window();
  const MenuLayout layout{window.left + 1, window.top + 1, width, 1, 1, WindowHeight(ui)};
  constexpr char kEnterOrEsc[] = {char_code::kEnter, char_code::kEsc};
  Menu(ui, layout, std::string_view(kEnterOrEsc, 2), choice);
}

void PaintAttr(Ui& ui, int x, int y, int count, std::uint8_t attr) {
  auto& cells = ui.Console().Screen().cells;
  const int first = (y - 1) * kScreenColumns + (x - 1);
  for (int i = first; i < first + count; ++i)
    if (0 <= i && i < kScreenCells) cells[static_cast<std::size_t>(i)].attr = attr;
}

}  // namespace payroll
