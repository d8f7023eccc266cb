/*
 * Keeps a text screen in memory and hands it to a backend. Write feeds PutChar one byte at a time;
 * it stores cells, moves the cursor and leaves line ends to LineFeed, which scrolls at the
 * window's bottom. The backend gets the cells only through Flush, which the key, tone and delay
 * calls run first, so that output is up to date during a wait. The cursor is held in absolute
 * 0-based coordinates, whatever the window.
 */
#include "platform/console.h"

#include <algorithm>

#include "core/errors.h"

namespace payroll {
namespace {

constexpr int kBellHertz = 800;
constexpr int kBellMilliseconds = 150;
constexpr std::uint16_t kCursorHiddenBit = 0x2000;

bool OnScreen(const WindowRect& w) {
  return 0 <= w.left && w.left <= w.right && w.right < kScreenColumns && 0 <= w.top &&
         w.top <= w.bottom && w.bottom < kScreenRows;
}

}  // namespace

Console::Console(ConsoleBackend& backend) : backend_(backend) {}

Console::~Console() {
  Flush();
}

bool Console::SetWindow(int x1, int y1, int x2, int y2) {
  // The 1-based corners become 0-based: (1, 1, 80, 25) gives left 0, top 0, right 79, bottom 24,
  // the whole screen.
  if (!SetWindowBounds({x1 - 1, y1 - 1, x2 - 1, y2 - 1})) return false;
  cursorCol_ = window_.left;
  cursorRow_ = window_.top;
  return true;
}

bool Console::SetWindowBounds(const WindowRect& window) {
  if (!OnScreen(window)) return false;
  window_ = window;
  return true;
}

void Console::GotoXY(int x, int y) {
  if (x < 1 || x > window_.Width() || y < 1 || y > window_.Height()) return;
  // With window_.left 10, x 3 lands on absolute column 12.
  cursorCol_ = window_.left + x - 1;
  cursorRow_ = window_.top + y - 1;
}

void Console::ClearWindow() {
  for (int row = window_.top; row <= window_.bottom; ++row) BlankRow(row, window_.left);
  cursorCol_ = window_.left;
  cursorRow_ = window_.top;
}

void Console::ClearToEndOfLine() {
  BlankRow(cursorRow_, cursorCol_);
}

void Console::InsertLine() {
  ScrollDown(cursorRow_);
}

void Console::DeleteLine() {
  ScrollUp(cursorRow_);
}

void Console::Write(std::string_view text) {
  for (const char c : text) PutChar(c);
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

Key Console::ReadKey() {
  FlushBeforeWait();
  const Key key = backend_.ReadKey();
  if (key.IsBreak()) throw StopProgram(stop_code::kCtrlBreak);
  return key;
}

bool Console::KeyPressed() {
  FlushBeforeWait();
  return backend_.KeyWaiting();
}

void Console::Tone(int hertz, int milliseconds) {
  FlushBeforeWait();
  backend_.Tone(hertz, milliseconds);
}

void Console::Delay(int milliseconds) {
  FlushBeforeWait();
  backend_.Delay(milliseconds);
}

void Console::Flush() {
  backend_.Present(screen_, {cursorCol_, cursorRow_, (cursorShape_ & kCursorHiddenBit) == 0});
  // Recorded at every flush, whatever caused it, so that ShowStatusRowChange compares with the row
  // last presented.
  shownStatusRow_ = CurrentStatusRow();
}

void Console::ShowStatusRowChange() {
  if (CurrentStatusRow() == shownStatusRow_) return;
  const auto now = std::chrono::steady_clock::now();
  // A change that comes within kStatusInterval of the last one shown here is held back for a later
  // call or flush, unless the program has waited in between.
  if (!waitedSinceStatusShown_ && now - statusShownAt_ < kStatusInterval) return;
  Flush();
  statusShownAt_ = now;
  waitedSinceStatusShown_ = false;
}

Console::StatusRow Console::CurrentStatusRow() const {
  StatusRow row;
  // The bottom row starts at cell 24 * 80 = 1920.
  const auto first = screen_.cells.begin() + std::ptrdiff_t{kScreenRows - 1} * kScreenColumns;
  std::copy_n(first, kScreenColumns, row.begin());
  return row;
}

void Console::FlushBeforeWait() {
  Flush();
  waitedSinceStatusShown_ = true;
}

void Console::PutChar(char c) {
  switch (c) {
    case '\a':
      Tone(kBellHertz, kBellMilliseconds);
      return;
    case '\b':
      if (cursorCol_ > window_.left) --cursorCol_;
      return;
    case '\n':
      LineFeed();
      return;
    case '\r':
      cursorCol_ = window_.left;
      return;
    default:
      screen_.At(cursorCol_, cursorRow_) = {c, textAttr_};
      // The wrap comes as soon as the last column is filled, so a character in the window's
      // bottom-right cell scrolls at once.
      if (++cursorCol_ > window_.right) {
        cursorCol_ = window_.left;
        LineFeed();
      }
  }
}

void Console::LineFeed() {
  if (cursorRow_ < window_.bottom) {
    ++cursorRow_;
  } else {
    ScrollUp(window_.top);
  }
}

void Console::ScrollUp(int fromRow) {
  // Runs from top to bottom so that each row is copied before it is overwritten; ScrollDown runs
  // upwards for the same reason.
  for (int row = fromRow; row < window_.bottom; ++row)
    for (int col = window_.left; col <= window_.right; ++col)
      screen_.At(col, row) = screen_.At(col, row + 1);
  BlankRow(window_.bottom, window_.left);
}

void Console::ScrollDown(int fromRow) {
  for (int row = window_.bottom; row > fromRow; --row)
    for (int col = window_.left; col <= window_.right; ++col)
      screen_.At(col, row) = screen_.At(col, row - 1);
  BlankRow(fromRow, window_.left);
}

void Console::BlankRow(int row, int fromCol) {
  for (int col = fromCol; col <= window_.right; ++col) screen_.At(col, row) = {' ', textAttr_};
}

}  // namespace payroll
