#include "core/cp737.h"

#include <gtest/gtest.h>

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

TEST(Cp737, ScreenGlyphsOfTheControlRange) {
  EXPECT_EQ(cp737::ToScreenGlyph(17), U'◄');
  EXPECT_EQ(cp737::ToScreenGlyph(24), U'↑');
  EXPECT_EQ(cp737::ToScreenGlyph(25), U'↓');
  EXPECT_EQ(cp737::ToScreenGlyph('A'), U'A');
}

TEST(Cp737, UnmappableBecomesReplacement) {
  EXPECT_EQ(cp737::FromUtf8("é€"), "??");
  EXPECT_EQ(cp737::FromUtf8("\xFF"), "?");
}

}  // namespace
}  // namespace payroll
