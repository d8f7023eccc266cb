#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Code page 737 (Greek) inside, UTF-8 at the host boundary.
namespace payroll::cp737 {

// Unicode of bytes 0x80-0xFF.
inline constexpr std::array<char32_t, 128> kHigh = {
    0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, 0x0398,  // 80
    0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, 0x03A0,  // 88
    0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, 0x03A8, 0x03A9,  // 90
    0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, 0x03B8,  // 98
    0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, 0x03C0,  // A0
    0x03C1, 0x03C3, 0x03C2, 0x03C4, 0x03C5, 0x03C6, 0x03C7, 0x03C8,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03C9, 0x03AC, 0x03AD, 0x03AE, 0x03CA, 0x03AF, 0x03CC, 0x03CD,  // E0
    0x03CB, 0x03CE, 0x0386, 0x0388, 0x0389, 0x038A, 0x038C, 0x038E,  // E8
    0x038F, 0x00B1, 0x2265, 0x2264, 0x03AA, 0x03AB, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Screen glyphs of the control range 0x00-0x1F (byte 17 is the left triangle of the Enter symbol,
// 24 and 25 the arrows); byte 0x7F shows as a house.
inline constexpr std::array<char32_t, 32> kControlGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
};

// Unicode of a byte as text: ASCII below 0x80, the table above it.
constexpr char32_t ToUnicode(std::uint8_t b) {
  return b < 0x80 ? b : kHigh[b - 0x80];
}

// Unicode of a byte as the screen shows it: the control range as glyphs.
constexpr char32_t ToScreenGlyph(std::uint8_t b) {
  if (b < 0x20) return kControlGlyphs[b];
  if (b == 0x7F) return U'\u2302';
  return ToUnicode(b);
}

// The highest code point of the table above.
inline constexpr char32_t kHighestMapped = [] {
  char32_t highest = 0;
  for (const char32_t cp : kHigh) highest = cp > highest ? cp : highest;
  return highest;
}();

// The reverse of kHigh, indexed by code point: the byte, or 0 where the code page has none (no
// code point above 0x7F maps to byte 0).
inline constexpr auto kFromUnicode = [] {
  std::array<std::uint8_t, kHighestMapped + 1> bytes{};
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    bytes[kHigh[i]] = static_cast<std::uint8_t>(0x80 + i);
  return bytes;
}();

// The byte of a code point, or -1 when code page 737 has none. Accented capitals without a
// code of their own are not folded: they have one each in 0xEA-0xF0 and 0xF4-0xF5.
constexpr int FromUnicode(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  if (cp > kHighestMapped || kFromUnicode[cp] == 0) return -1;
  return kFromUnicode[cp];
}

// No two bytes share a code point, so the reverse table gives every byte back.
static_assert([] {
  for (int b = 0x80; b <= 0xFF; ++b)
    if (FromUnicode(ToUnicode(static_cast<std::uint8_t>(b))) != b) return false;
  return true;
}());

// One UTF-8 sequence decoded from text at pos (pos advances); U+FFFD for a malformed one.
constexpr char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return U'\uFFFD';
  char32_t cp = lead & (0x3F >> extra);
  for (; extra > 0; --extra) {
    if (pos >= text.size() || (byte(pos) & 0xC0) != 0x80) return U'\uFFFD';
    cp = (cp << 6) | (byte(pos++) & 0x3F);
  }
  return cp;
}

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// Code page 737 text as UTF-8 (control bytes stay control characters).
std::string ToUtf8(std::string_view text);
// UTF-8 as code page 737; what the code page cannot show becomes `replacement`.
std::string FromUtf8(std::string_view utf8, char replacement = '?');

// A UTF-8 literal of the source turned into code page 737 at compile time.
template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = s[i];
  }
  consteval std::string_view View() const { return {bytes, N - 1}; }
};

template <Utf8Literal L>
struct Encoded {
  static constexpr auto Make() {
    struct Result {
      std::array<char, sizeof(L.bytes)> bytes{};
      std::size_t size = 0;
    } r;
    const std::string_view text = L.View();
    for (std::size_t pos = 0; pos < text.size();) {
      const int b = FromUnicode(DecodeUtf8(text, pos));
      if (b < 0) throw "character outside code page 737";
      r.bytes[r.size++] = static_cast<char>(b);
    }
    return r;
  }
  static constexpr auto kValue = Make();
  static constexpr std::string_view View() { return {kValue.bytes.data(), kValue.size}; }
};

}  // namespace payroll::cp737

namespace payroll::literals {
// "Παράμετροι"_cp is that text in code page 737; a character the code page lacks fails to compile.
template <cp737::Utf8Literal L>
std::string operator""_cp() {
  return std::string(cp737::Encoded<L>::View());
}
// The same as a view of static storage, for constants.
template <cp737::Utf8Literal L>
constexpr std::string_view operator""_cpv() {
  return cp737::Encoded<L>::View();
}
}  // namespace payroll::literals

namespace payroll {
// The code page 737 byte of a single-character UTF-8 literal, for letters compared one by one.
template <std::size_t N>
consteval char Cp737Char(const char (&utf8)[N]) {
  std::size_t pos = 0;
  const std::string_view text(utf8, N - 1);
  const int b = cp737::FromUnicode(cp737::DecodeUtf8(text, pos));
  if (b < 0 || pos != text.size()) throw "not a single code page 737 character";
  return static_cast<char>(b);
}
}  // namespace payroll
