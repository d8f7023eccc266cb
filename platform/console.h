#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console_backend.h"

namespace payroll {

// The corners of a console window, 0-based absolute screen coordinates, both ends included.
struct WindowRect {
  int left = 0;
  int top = 0;
  int right = kScreenColumns - 1;
  int bottom = kScreenRows - 1;

  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
  friend constexpr bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The text console: one 80 x 25 cell buffer with a current window, a cursor that is addressed
// relative to that window, and a current text attribute. Sequential output wraps and scrolls
// inside the window as a PC text console does; the cells are also open to direct writes. The
// backend shows the buffer whenever the program waits (for a key, a tone or a delay) or flushes,
// and once more when the console goes away; the backend must outlive it.
class Console {
 public:
  explicit Console(ConsoleBackend& backend);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // Window from (x1, y1) to (x2, y2), 1-based absolute; the cursor goes to its top-left cell.
  // Corners off the screen or in the wrong order are refused: window and cursor stay.
  bool SetWindow(int x1, int y1, int x2, int y2);
  // Changes only the corners (same checks); the cursor keeps its place on the screen, which may
  // then lie outside the window.
  bool SetWindowBounds(const WindowRect& window);
  const WindowRect& Window() const { return window_; }

  // Window-relative cursor, 1-based; a place outside the window is ignored.
  void GotoXY(int x, int y);
  int WhereX() const { return cursorCol_ - window_.left + 1; }
  int WhereY() const { return cursorRow_ - window_.top + 1; }

  std::uint8_t TextAttr() const { return textAttr_; }
  void SetTextAttr(std::uint8_t attr) { textAttr_ = attr; }

  // The window filled with blanks in the text attribute; the cursor goes to its top-left cell.
  void ClearWindow();
  // Blanks from the cursor to the window's right edge.
  void ClearToEndOfLine();
  // A blank line enters at the cursor row; the rows below move down and the last one drops out.
  void InsertLine();
  // The cursor row drops out; the rows below move up and a blank line enters at the bottom.
  void DeleteLine();

  // Sequential output at the cursor in the text attribute. Bell (7) sounds, backspace (8) moves
  // back, line feed (10) moves down, carriage return (13) goes to column 1; every other byte is
  // a character. Past the right edge the text wraps; below the bottom row the window scrolls.
  void Write(std::string_view text);
  // Write followed by carriage return and line feed.
  void WriteLine(std::string_view text = {});

  // A key without echo; Ctrl-Break stops the program (StopProgram 255).
  Key ReadKey();
  bool KeyPressed();
  void Tone(int hertz, int milliseconds);
  void Delay(int milliseconds);

  // High byte first scan line, low byte last; bit 5 of the high byte hides the cursor.
  void SetCursorShape(std::uint16_t shape) { cursorShape_ = shape; }
  std::uint16_t CursorShape() const { return cursorShape_; }

  ScreenBuffer& Screen() { return screen_; }
  const ScreenBuffer& Screen() const { return screen_; }
  bool Monochrome() const { return backend_.Monochrome(); }

  // Shows the buffer and the cursor now.
  void Flush();

 private:
  void PutChar(char c);
  void LineFeed();
  void ScrollUp(int fromRow);
  void ScrollDown(int fromRow);
  void BlankRow(int row, int fromCol);

  ConsoleBackend& backend_;
  ScreenBuffer screen_;
  WindowRect window_;
  int cursorCol_ = 0;
  int cursorRow_ = 0;
  std::uint8_t textAttr_ = kPlainAttr;
  std::uint16_t cursorShape_ = 0x0607;
};

}  // namespace payroll
