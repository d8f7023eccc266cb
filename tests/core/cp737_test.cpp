#include "core/cp737.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace payroll {
namespace {
using namespace literals;

TEST(Cp737, GreekLiteralsBecomeCodePageBytes) {
  EXPECT_EQ("ΑΒΓ"_cp, "\x80\x81\x82");
  EXPECT_EQ("αωάώ"_cp, "\x98\xE0\xE1\xE9");
  EXPECT_EQ("σςτ"_cp, "\xA9\xAA\xAB");
  EXPECT_EQ("═╔"_cp, "\xCD\xC9");
  EXPECT_EQ(Cp737Char("Σ"), '\x91');
}

TEST(Cp737, RoundTripsEveryHighByte) {
  for (int b = 0x80; b <= 0xFF; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(cp737::FromUtf8(cp737::ToUtf8(one)), one) << b;
  }
}

// The published code page 737, sixteen bytes a row from 0x80 (iconv -f CP737 gives the same); the
// last byte is the no-break space.
constexpr std::array<std::string_view, 8> kPublishedHighRows = {
    "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠ", "ΡΣΤΥΦΧΨΩαβγδεζηθ", "ικλμνξοπρσςτυφχψ", "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀", "ωάέήϊίόύϋώΆΈΉΊΌΎ", "Ώ±≥≤ΪΫ÷≈°∙·√ⁿ²■\u00A0"};

TEST(Cp737, HighBytesAreThePublishedTable) {
  for (std::size_t row = 0; row < kPublishedHighRows.size(); ++row) {
    std::string bytes;
    for (std::size_t k = 0; k < 16; ++k) bytes += static_cast<char>(0x80 + 16 * row + k);
    EXPECT_EQ(cp737::ToUtf8(bytes), kPublishedHighRows[row])
        << "the row from byte " << 0x80 + 16 * row;
  }
}

TEST(Cp737, ScreenGlyphsOfTheControlRange) {
  EXPECT_EQ(cp737::ToScreenGlyph(17), U'◄');
  EXPECT_EQ(cp737::ToScreenGlyph(24), U'↑');
  EXPECT_EQ(cp737::ToScreenGlyph(25), U'↓');
  EXPECT_EQ(cp737::ToScreenGlyph('A'), U'A');
}

// The byte of a code point by a search through the table, as the reverse map must give it.
int SearchedByte(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (std::size_t i = 0; i < cp737::kHigh.size(); ++i)
    if (cp737::kHigh[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

TEST(Cp737, ReverseMapAgreesWithTheTableForEveryCodePoint) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp)
    ASSERT_EQ(cp737::FromUnicode(cp), SearchedByte(cp)) << static_cast<std::uint32_t>(cp);
  for (const char32_t beyond : {char32_t{0x110000}, char32_t{0xFFFFFFFF}})
    EXPECT_EQ(cp737::FromUnicode(beyond), -1);
}

TEST(Cp737, UnmappableBecomesReplacement) {
  EXPECT_EQ(cp737::FromUtf8("é€"), "??");
  EXPECT_EQ(cp737::FromUtf8("\xFF"), "?");
  // The highest mapped code point, the one after it, and a gap inside the mapped range.
  EXPECT_EQ(cp737::FromUtf8("\u25A0\u25A1\u00A1"), "\xFE??");
}

}  // namespace
}  // namespace payroll
