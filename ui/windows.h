#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/context.h"

namespace payroll {

// Top-left, top, top-right, left, right, bottom-left, bottom, bottom-right.
using FrameChars = std::array<char, 8>;
inline constexpr FrameChars SingleFrame = {'\xDA', '\xC4', '\xBF', '\xB3',
                                           '\xB3', '\xC0', '\xC4', '\xD9'};
inline constexpr FrameChars DoubleFrame = {'\xC9', '\xCD', '\xBB', '\xBA',
                                           '\xBA', '\xC8', '\xCD', '\xBC'};

// The console's window, cursor and attribute, taken before a screen changes them.
struct ScreenState {
  std::uint8_t left;  // window corners, 0-based absolute
  std::uint8_t top;
  std::uint8_t right;
  std::uint8_t bottom;
  std::uint8_t cursorX;  // 1-based, window-relative
  std::uint8_t cursorY;
  std::uint8_t attr;
  friend constexpr bool operator==(const ScreenState&, const ScreenState&) = default;
};

ScreenState SaveScreenState(const Ui& ui);
void RestoreScreenState(Ui& ui, const ScreenState& state);

// Draws the frame on the border cells of the current window with the title (at most 63
// characters, cut to the frame's width) centred in the top edge, then shrinks the window by one
// cell on every side. The cursor does not move.
void FrameWindow(Ui& ui, std::string_view title, const FrameChars& frame, std::uint8_t titleAttr,
                 std::uint8_t frameAttr);
// Grows the current window by one cell on every side.
void UnframeWindow(Ui& ui);
// A frame at absolute (x1, y1)-(x2, y2) in the current attribute; window, cursor and attribute
// stay as they were.
void DrawBox(Ui& ui, int x1, int y1, int x2, int y2, const FrameChars& frame);

// The frame of a framed panel and the colour of its interior.
enum class PanelStyle : std::uint8_t { kSingle, kDouble, kAlertSingle, kAlertDouble };

// A framed area with interior (x1, y1)-(x2, y2), absolute; nothing beneath it is saved. The
// interior is in NormalAttr, or in AlertAttr for the alert styles; the frame is always in
// NormalAttr. Leaves the interior cleared as the window.
void FramedPanel(Ui& ui, int x1, int y1, int x2, int y2, PanelStyle style);

// A pop-up window: what it covers and the console state before it.
struct PopupWindow {
  std::vector<std::uint8_t> cells;
  ScreenState state;
};

// Frames columns x .. x + w + 1 and rows y .. y + h + 1 (absolute) after saving what they cover,
// clears them in the current attribute and leaves the interior (x + 1, y + 1)-(x + w, y + h) as
// the window. The title (cut to 63 characters) is in TitleAttr, the frame in NormalAttr.
PopupWindow OpenWindow(Ui& ui, int x, int y, int w, int h, const FrameChars& frame,
                       std::string_view title);
// Closes the window opened last: the current window must still be its interior. Puts back what
// it covered and the console state from before it opened.
void CloseWindow(Ui& ui, PopupWindow window);

}  // namespace payroll
