#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/console_backend.h"

namespace payroll {

// TERM names no terminal that the host's terminal descriptions know (or none at all).
class UnknownTerminal : public std::runtime_error {
 public:
  explicit UnknownTerminal(std::string term);
  const std::string& Term() const { return term_; }

 private:
  std::string term_;
};

// The console backend of a real terminal, on ncursesw. Only one may exist at a time.
//
// The terminal is put into raw mode, so Ctrl-C arrives as a key and is delivered as the break
// key, which the console turns into StopProgram(255); a SIGINT sent from outside is noticed by
// the key reader the same way. SIGHUP and SIGTERM end the program through its exit screen:
// the next key read stops it with stop_code::kHangUp or kTerminated. Only a lone Esc is Esc: an Alt
// combination (Esc and a key at once) and every key the PC keyboard has no code for arrive as
// keys::kUnknown, and the numeric keypad types its digits and signs in application mode too. Cells
// are drawn through the code page 737 screen glyphs in the 16 PC colours (bold for the bright ones
// on an 8-colour terminal, video attributes on one without colours or when NO_COLOR is set). A
// terminal smaller than 80 x 25 is asked, in Greek, to be enlarged, and keys wait until it is; a
// resize is drawn at once, also during a long job that reads no key. The terminal is restored when
// the backend is destroyed and also on a crash signal (before the previous handler runs); after
// that the last screen is drawn again on the normal screen with its colours, and the cursor left
// where it stood, so that its message stays readable.
class TerminalBackend final : public ConsoleBackend {
 public:
  // UnknownTerminal when curses cannot drive the terminal TERM names.
  TerminalBackend();
  ~TerminalBackend() override;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Present(const ScreenBuffer& screen, const CursorView& cursor) override;
  Key ReadKey() override;
  bool KeyWaiting() override;
  void Tone(int hertz, int milliseconds) override;
  void Delay(int milliseconds) override;
  bool Monochrome() const override;

 private:
  struct State;
  std::optional<Key> PollKey();
  void Redraw();
  void Draw();
  // Takes the terminal's new size and draws the screen again (on the resize watcher's thread).
  void Resize();

  std::unique_ptr<State> state_;
};

}  // namespace payroll
