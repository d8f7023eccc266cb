#pragma once

#include "platform/console_cell.h"
#include "platform/console_keys.h"

namespace payroll {

// Where the hardware cursor stands (0-based, absolute) and whether it shows.
struct CursorView {
  int col = 0;
  int row = 0;
  bool visible = true;
  friend constexpr bool operator==(const CursorView&, const CursorView&) = default;
};

// What a console needs from the host: show the cells, deliver keys, sound and wait. A terminal
// and a scripted test double implement it.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;

  // Makes the screen show these cells and this cursor.
  virtual void Present(const ScreenBuffer& screen, const CursorView& cursor) = 0;
  // The next key; waits for one.
  virtual Key ReadKey() = 0;
  // Whether a key is waiting to be read.
  virtual bool KeyWaiting() = 0;
  virtual void Tone(int hertz, int milliseconds) = 0;
  virtual void Delay(int milliseconds) = 0;
  // A display without colours: the screen toolkit then chooses its monochrome scheme.
  virtual bool Monochrome() const = 0;
};

}  // namespace payroll
