#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "core/visible_text.h"

// The process's standard streams as the host connects them.
namespace payroll {

enum class StandardStream { kInput, kOutput, kError };

// Whether the stream is a terminal rather than a file, a pipe or nothing at all.
bool IsTerminal(StandardStream stream);

// Passes text on to another buffer in its visible form (core/visible_text.h), holding back
// nothing but a UTF-8 sequence cut between two writes, so that its output keeps its place among
// other writes to the same file.
class VisibleTextBuffer final : public std::streambuf {
 public:
  explicit VisibleTextBuffer(std::streambuf& target) : target_(target) {}

  // Writes a terminal control sequence of the program's own as it is.
  void WriteControl(std::string_view sequence);

 protected:
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  bool Forward();

  std::streambuf& target_;
  ControlEscaper escaper_;
  std::string visible_;
};

// From here on, whatever the process writes through std::cout, std::cerr and std::clog shows
// control characters visibly, and the standard streams carry bytes as the program writes them
// (UTF-8, "\n" at line ends) on every host. Called by every program before it writes anything.
void ShowControlsVisibly();

// The host's part of ShowControlsVisibly: on Windows the streams are put into binary mode and a
// console shows UTF-8.
void UseStandardStreamsAsBytes();

// A terminal control sequence of the program's own (the progress bar's "erase the line"): on a
// stream of VisibleTextBuffer it goes out as it is, elsewhere it is written as any text.
struct TerminalControl {
  std::string_view sequence;
};
std::ostream& operator<<(std::ostream& out, TerminalControl control);

}  // namespace payroll
