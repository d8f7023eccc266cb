/*
 * Converts whole strings between code page 737 and UTF-8, one character at a time, through the
 * compile-time tables of the header.
 */
#include "core/cp737.h"

namespace payroll::cp737 {

// Picks the shortest form for the code point: 0x0391 needs two bytes, 0xCE 0x91.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (const char c : text) AppendUtf8(out, ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

std::string FromUtf8(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    // DecodeUtf8 advances pos, so the loop has no step of its own. A malformed sequence decodes to
    // U+FFFD, which has no byte here and becomes the replacement.
    const int b = FromUnicode(DecodeUtf8(utf8, pos));
    out += b < 0 ? replacement : static_cast<char>(b);
  }
  return out;
}

}  // namespace payroll::cp737
