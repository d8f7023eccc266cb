#include "tools/payroll_print/control_strings.h"

#include <algorithm>
#include <array>

namespace payroll {
namespace {

using namespace std::string_view_literals;

// The escape strings of the printer profiles, recognised whole before the general shapes: the
// initialisation of the second PCL type ends in a byte that the PCL grammar alone would leave
// as text. The single-byte pitch switches (SI, DC2) go with the other control characters.
constexpr std::array kProfileStrings = {
    "\x1B(s12v10h\x1B&d@\x1B(s0B"sv,
    "\x1B(s12h"sv,
    "\x1B(s10h"sv,
    "\x1B(1X"sv,
    "\x1B(12G\x1B(s0p18.75h9.5v0s0b6T"sv,
    "\x1B(12G\x1B(s0p12.00h12.0v0s0b6T"sv,
    "\x1B(12G\x1B(s0p12.00h12.0v0s0b6T\x1B&d@\x1B(s0B@"sv,
    "\x1BM"sv,
    "\x1BP"sv,
};

// ESC/P commands by the number of parameter bytes after the command character.
constexpr std::string_view kOneParameter = " !-+/%3AJjQlNWwxkpStUaqRrIism\x19"sv;
constexpr std::string_view kTwoParameters = "$\\cef?"sv;
constexpr std::string_view kThreeParameters = "X"sv;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsValueStart(char c) {
  return IsDigit(c) || c == '+' || c == '-' || c == '.';
}
// PCL: a lower-case character selects a group or chains a parameter, an upper-case one ends.
bool IsPclLower(char c) {
  return c >= 0x60 && c <= 0x7E;
}
bool IsPclFinal(char c) {
  return c >= 0x40 && c <= 0x5E;
}
bool IsPclParameterised(char c) {
  return c >= 0x21 && c <= 0x2F;
}

std::size_t LongestProfileString(std::string_view rest) {
  std::size_t longest = 0;
  for (const std::string_view s : kProfileStrings)
    if (rest.starts_with(s)) longest = std::max(longest, s.size());
  return longest;
}

unsigned Byte(std::string_view s, std::size_t pos) {
  return pos < s.size() ? static_cast<unsigned char>(s[pos]) : 0;
}

// A two-byte little-endian count at pos.
std::size_t CountAt(std::string_view s, std::size_t pos) {
  return Byte(s, pos) + 256 * Byte(s, pos + 1);
}

struct PclValue {
  std::size_t end;
  std::size_t whole;  // the integer part, for the byte count of a data transfer
};

PclValue ReadPclValue(std::string_view s, std::size_t pos) {
  PclValue value{pos, 0};
  if (value.end < s.size() && (s[value.end] == '+' || s[value.end] == '-')) ++value.end;
  for (; value.end < s.size() && IsDigit(s[value.end]); ++value.end)
    value.whole = std::min<std::size_t>(value.whole * 10 + (s[value.end] - '0'), s.size());
  if (value.end < s.size() && s[value.end] == '.')
    for (++value.end; value.end < s.size() && IsDigit(s[value.end]);) ++value.end;
  return value;
}

// The end of the value and parameter pairs of a PCL sequence starting at pos. A lower-case
// parameter chains the next pair only when a value follows, so that text right after a
// sequence is never taken for a parameter; a "W" parameter carries that many data bytes.
std::size_t PclPairsEnd(std::string_view s, std::size_t pos) {
  while (true) {
    const PclValue value = ReadPclValue(s, pos);
    pos = value.end;
    if (pos >= s.size() || !(IsPclLower(s[pos]) || IsPclFinal(s[pos]))) return pos;
    const char parameter = s[pos++];
    if (parameter == 'W') return pos + value.whole;
    if (IsPclFinal(parameter) || pos >= s.size() || !IsValueStart(s[pos])) return pos;
  }
}

// ESC c1 followed by a group character, or ESC ( ESC ) ESC % followed by a value.
bool IsPclShape(std::string_view s, std::size_t pos) {
  const char c1 = s[pos + 1];
  if (!IsPclParameterised(c1) || pos + 2 >= s.size()) return false;
  const char next = s[pos + 2];
  return IsPclLower(next) || ("()%"sv.find(c1) != std::string_view::npos && IsValueStart(next));
}

std::size_t BitImageBytesPerColumn(unsigned mode) {
  if (mode >= 32 && mode <= 40) return 3;
  if (mode >= 71 && mode <= 73) return 6;
  return 1;
}

std::size_t EndOfList(std::string_view s, std::size_t pos) {
  const std::size_t nul = s.find('\0', pos);
  return nul == std::string_view::npos ? s.size() : nul + 1;
}

// The end of an ESC/P command whose command character is at pos.
std::size_t EscPEnd(std::string_view s, std::size_t pos) {
  const char command = s[pos];
  const std::size_t params = pos + 1;
  if (kOneParameter.find(command) != std::string_view::npos) return params + 1;
  if (kTwoParameters.find(command) != std::string_view::npos) return params + 2;
  if (kThreeParameters.find(command) != std::string_view::npos) return params + 3;
  switch (command) {
    case 'C':  // page length in lines, or 0 and the length in inches
      return params + (Byte(s, params) == 0 ? 2 : 1);
    case 'K':
    case 'L':
    case 'Y':
    case 'Z':  // bit image: column count, then one byte per column
      return params + 2 + CountAt(s, params);
    case '*':  // bit image in a mode: mode, column count, columns
      return params + 3 + CountAt(s, params + 1) * BitImageBytesPerColumn(Byte(s, params));
    case '(':  // extended command: name, byte count, bytes
      return params + 3 + CountAt(s, params + 1);
    case 'B':
    case 'D':  // tab stops up to a NUL
      return EndOfList(s, params);
    case 'b':  // vertical tab channel, then stops up to a NUL
      return EndOfList(s, params + 1);
    default:
      return params;
  }
}

std::size_t EscapeSequenceLength(std::string_view s, std::size_t pos) {
  if (const std::size_t known = LongestProfileString(s.substr(pos))) return known;
  if (pos + 1 >= s.size() || s[pos + 1] == kEscape) return 1;
  std::size_t end;
  if (IsPclShape(s, pos)) {
    const std::size_t pairs = pos + (IsPclLower(s[pos + 2]) ? 3 : 2);
    end = PclPairsEnd(s, pairs);
  } else {
    end = EscPEnd(s, pos + 1);
  }
  return std::min(end, s.size()) - pos;
}

bool IsLayoutControl(char c) {
  return c == '\r' || c == '\n' || c == '\f' || c == '\t';
}

bool IsTextlessControl(char c) {
  return (static_cast<unsigned char>(c) < 0x20 && !IsLayoutControl(c)) || c == '\x7F';
}

}  // namespace

std::size_t ControlStringLength(std::string_view bytes, std::size_t pos) {
  if (pos >= bytes.size()) return 0;
  if (bytes[pos] == kEscape) return EscapeSequenceLength(bytes, pos);
  return IsTextlessControl(bytes[pos]) ? 1 : 0;
}

std::string StripControlStrings(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    if (const std::size_t control = ControlStringLength(bytes, pos)) {
      pos += control;
    } else {
      text += bytes[pos++];
    }
  }
  return text;
}

}  // namespace payroll
