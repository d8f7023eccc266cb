#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_backend.h"

namespace payroll {

// Thrown when a screen asks for a key after the script has run out: a test then ends with this
// error instead of waiting for ever.
class KeysExhausted : public std::runtime_error {
 public:
  KeysExhausted() : std::runtime_error("the scripted keys ran out") {}
};

// A console backend without a terminal: keys come from a script, tones and delays are recorded,
// and the last presented screen is kept for inspection.
class HeadlessBackend final : public ConsoleBackend {
 public:
  struct Sound {
    int hertz;
    int milliseconds;
    friend bool operator==(const Sound&, const Sound&) = default;
  };

  explicit HeadlessBackend(bool monochrome = false) : monochrome_(monochrome) {}

  // Ordinary keys, one per code page 737 byte.
  HeadlessBackend& Type(std::string_view cp737Bytes);
  // Any key: an extended key, Ctrl-C (Key::Break()) or an ordinary one.
  HeadlessBackend& Press(Key key);
  std::size_t KeysLeft() const { return keys_.size(); }

  const std::vector<Sound>& Sounds() const { return sounds_; }
  int DelayedMilliseconds() const { return delayed_; }
  const ScreenBuffer& Presented() const { return presented_; }
  const CursorView& PresentedCursor() const { return presentedCursor_; }

  void Present(const ScreenBuffer& screen, const CursorView& cursor) override;
  Key ReadKey() override;
  bool KeyWaiting() override { return !keys_.empty(); }
  void Tone(int hertz, int milliseconds) override { sounds_.push_back({hertz, milliseconds}); }
  void Delay(int milliseconds) override { delayed_ += milliseconds; }
  bool Monochrome() const override { return monochrome_; }

 private:
  bool monochrome_;
  std::deque<Key> keys_;
  std::vector<Sound> sounds_;
  int delayed_ = 0;
  ScreenBuffer presented_;
  CursorView presentedCursor_;
};

// Reading a screen back, with 1-based absolute coordinates as the toolkit uses them.

// Row y as UTF-8, every cell as the screen shows it (blanks included).
std::string RowText(const ScreenBuffer& screen, int y);
// Columns x1..x2 of row y as UTF-8.
std::string RowText(const ScreenBuffer& screen, int y, int x1, int x2);
// The rectangle (x1, y1)-(x2, y2) as UTF-8, one string per row.
std::vector<std::string> RectText(const ScreenBuffer& screen, int x1, int y1, int x2, int y2);
// The attributes of columns x1..x2 of row y.
std::vector<std::uint8_t> RowAttrs(const ScreenBuffer& screen, int y, int x1, int x2);
// The cell at (x, y).
const Cell& CellAt(const ScreenBuffer& screen, int x, int y);

}  // namespace payroll
