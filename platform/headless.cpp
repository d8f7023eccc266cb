/*
 * Stands in for a terminal by serving keys from a queue and keeping the screen last presented, and
 * reads screens back as text or attributes. Type and Press add keys at the back and return the
 * backend, so that calls can be chained; ReadKey takes them from the front. The reading functions
 * all go through CellAt, which checks the coordinates.
 */
#include "platform/headless.h"

#include "core/cp737.h"

namespace payroll {

HeadlessBackend& HeadlessBackend::Type(std::string_view cp737Bytes) {
  for (const char c : cp737Bytes) keys_.push_back(Key::Char(c));
  return *this;
}

HeadlessBackend& HeadlessBackend::Press(Key key) {
  keys_.push_back(key);
  return *this;
}

void HeadlessBackend::Present(const ScreenBuffer& screen, const CursorView& cursor) {
  presented_ = screen;
  presentedCursor_ = cursor;
}

Key HeadlessBackend::ReadKey() {
  if (keys_.empty()) throw KeysExhausted();
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::string RowText(const ScreenBuffer& screen, int y) {
  return RowText(screen, y, 1, kScreenColumns);
}

// Both ends are included, and x1 > x2 gives an empty text. One cell can take several UTF-8 bytes,
// so byte positions in the result are not columns.
std::string RowText(const ScreenBuffer& screen, int y, int x1, int x2) {
  std::string text;
  for (int x = x1; x <= x2; ++x)
    cp737::AppendUtf8(text,
                      cp737::ToScreenGlyph(static_cast<std::uint8_t>(CellAt(screen, x, y).ch)));
  return text;
}

std::vector<std::string> RectText(const ScreenBuffer& screen, int x1, int y1, int x2, int y2) {
  std::vector<std::string> rows;
  for (int y = y1; y <= y2; ++y) rows.push_back(RowText(screen, y, x1, x2));
  return rows;
}

std::vector<std::uint8_t> RowAttrs(const ScreenBuffer& screen, int y, int x1, int x2) {
  std::vector<std::uint8_t> attrs;
  for (int x = x1; x <= x2; ++x) attrs.push_back(CellAt(screen, x, y).attr);
  return attrs;
}

const Cell& CellAt(const ScreenBuffer& screen, int x, int y) {
  if (x < 1 || x > kScreenColumns || y < 1 || y > kScreenRows)
    throw std::out_of_range("no screen cell at " + std::to_string(x) + "," + std::to_string(y));
  // Callers count from 1 and ScreenBuffer from 0: (1, 1) is At(0, 0).
  return screen.At(x - 1, y - 1);
}

}  // namespace payroll
