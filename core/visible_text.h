#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 text for people, on a terminal or in a log, with every control character made visible,
// so that no byte of a name, a code or a path can drive the terminal: the C0 controls (but the
// line feed, which ends a line), DEL and the C1 controls become "\u001b" as JSON writes them,
// and a byte that is not part of a UTF-8 sequence becomes "\xNN".
namespace payroll {

// The visible form of a text given piece by piece: a sequence cut at a piece's end waits for
// the next one.
class ControlEscaper {
 public:
  // Appends the visible form of `utf8` to `out`.
  void Append(std::string_view utf8, std::string& out);
  // Appends the bytes of a cut sequence, each shown as a byte.
  void Finish(std::string& out);

 private:
  void AppendWhole(std::string_view utf8, std::string& out);

  std::array<char, 4> cut_{};
  std::size_t cutSize_ = 0;
};

// The visible form of a whole text.
std::string VisibleText(std::string_view utf8);

}  // namespace payroll
