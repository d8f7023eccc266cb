/*
 * Draws frames and opens and closes pop-up windows over the screen. A pop-up saves the console
 * state, then the cells it will cover, and only then clears and frames them; closing runs the same
 * steps backwards. Framing shrinks the current window to the interior and unframing grows it back,
 * so the two must be paired on the same window.
 */
#include "ui/windows.h"

#include <algorithm>
#include <new>

#include "core/errors.h"
#include "ui/cells.h"

namespace payroll {
namespace {

constexpr std::size_t kMaxTitleLength = 63;

enum FramePart { kTopLeft, kTop, kTopRight, kLeft, kRight, kBottomLeft, kBottom, kBottomRight };

// One frame on columns x1..x2 and rows y1..y2 of the current window, in attr.
void DrawFrame(Ui& ui, int x1, int y1, int x2, int y2, const FrameChars& frame, std::uint8_t attr) {
  // The corners are drawn apart: columns 1 to 10 leave 10 - 1 - 1 = 8 cells for each horizontal
  // edge.
  const int inner = x2 - x1 - 1;
  FillCells(ui, x1, y1, 1, frame[kTopLeft], attr);
  FillCells(ui, x1 + 1, y1, inner, frame[kTop], attr);
  FillCells(ui, x2, y1, 1, frame[kTopRight], attr);
  for (int y = y1 + 1; y < y2; ++y) {
    FillCells(ui, x1, y, 1, frame[kLeft], attr);
    FillCells(ui, x2, y, 1, frame[kRight], attr);
  }
  FillCells(ui, x1, y2, 1, frame[kBottomLeft], attr);
  FillCells(ui, x1 + 1, y2, inner, frame[kBottom], attr);
  FillCells(ui, x2, y2, 1, frame[kBottomRight], attr);
}

WindowRect Grown(const WindowRect& w, int by) {
  return {w.left - by, w.top - by, w.right + by, w.bottom + by};
}

}  // namespace

ScreenState SaveScreenState(const Ui& ui) {
  const Console& console = ui.Console();
  const WindowRect& w = console.Window();
  const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
  return {byte(w.left),           byte(w.top),
          byte(w.right),          byte(w.bottom),
          byte(console.WhereX()), byte(console.WhereY()),
          console.TextAttr()};
}

void RestoreScreenState(Ui& ui, const ScreenState& state) {
  Console& console = ui.Console();
  // Saved corners count from 0 and SetWindow takes them from 1. The window goes first because
  // setting it moves the cursor, and the cursor position is relative to it.
  console.SetWindow(state.left + 1, state.top + 1, state.right + 1, state.bottom + 1);
  console.GotoXY(state.cursorX, state.cursorY);
  console.SetTextAttr(state.attr);
}

void FrameWindow(Ui& ui, std::string_view title, const FrameChars& frame, std::uint8_t titleAttr,
                 std::uint8_t frameAttr) {
  const WindowRect window = ui.Console().Window();
  const int width = window.Width();
  const int height = window.Height();
  DrawFrame(ui, 1, 1, width, height, frame, frameAttr);
  // A frame 20 wide leaves 18 cells between its corners. The max keeps a width below 2 from
  // turning into a huge unsigned length.
  title = title.substr(
      0, std::min<std::size_t>(kMaxTitleLength, static_cast<std::size_t>(std::max(width - 2, 0))));
  // A 6-character title in a width of 20 starts at column 14 / 2 + 1 = 8.
  if (!title.empty())
    PutTextAttr(ui, (width - static_cast<int>(title.size())) / 2 + 1, 1, title, titleAttr);
  ui.Console().SetWindowBounds(Grown(window, -1));
}

void UnframeWindow(Ui& ui) {
  ui.Console().SetWindowBounds(Grown(ui.Console().Window(), 1));
}

void DrawBox(Ui& ui, int x1, int y1, int x2, int y2, const FrameChars& frame) {
  const ScreenState state = SaveScreenState(ui);
  // DrawFrame counts from the window's corner, so a full-screen window makes its coordinates
  // absolute.
  ui.Console().SetWindow(1, 1, kScreenColumns, kScreenRows);
  DrawFrame(ui, x1, y1, x2, y2, frame, ui.Console().TextAttr());
  RestoreScreenState(ui, state);
}

void FramedPanel(Ui& ui, int x1, int y1, int x2, int y2, PanelStyle style) {
  const bool alert = style == PanelStyle::kAlertSingle || style == PanelStyle::kAlertDouble;
  const bool single = style == PanelStyle::kSingle || style == PanelStyle::kAlertSingle;
  const FrameChars& frame = single ? SingleFrame : DoubleFrame;
  const ColourScheme& colours = ui.Colours();
  Console& console = ui.Console();
  // One cell larger on every side than the interior, because FrameWindow takes that border off
  // again.
  console.SetWindow(x1 - 1, y1 - 1, x2 + 1, y2 + 1);
  FrameWindow(ui, {}, frame, colours.NormalAttr, colours.NormalAttr);
  // Set after framing and before clearing, so the alert colour fills the interior and not the
  // frame.
  console.SetTextAttr(alert ? colours.AlertAttr : colours.NormalAttr);
  console.ClearWindow();
}

PopupWindow OpenWindow(Ui& ui, int x, int y, int w, int h, const FrameChars& frame,
                       std::string_view title) {
  Console& console = ui.Console();
  PopupWindow window{{}, SaveScreenState(ui)};
  // The outer size is the interior plus a border: w = 20 at x = 5 covers columns 5 to 26.
  console.SetWindow(x, y, x + w + 1, y + h + 1);
  try {
    window.cells = SaveWindowCells(ui);
  } catch (const std::bad_alloc&) {
    throw RunError(error_code::kHeapOverflow);
  }
  console.ClearWindow();
  FrameWindow(ui, title, frame, ui.Colours().TitleAttr, ui.Colours().NormalAttr);
  return window;
}

void CloseWindow(Ui& ui, PopupWindow window) {
  // The cells were saved with the window at its outer size, so it must be grown back before they
  // are restored. The console state comes last, since it replaces this window with the earlier
  // one.
  UnframeWindow(ui);
  RestoreWindowCells(ui, window.cells);
  RestoreScreenState(ui, window.state);
}

}  // namespace payroll
