/*
 * Feeds printer bytes to StripControlStrings and ControlStringLength and checks that each control
 * sequence is taken out whole while the text beside it stays. The bytes come from three places:
 * the fixture's table of printer types, the profiles that BuildProfile returns, and a table of
 * hand-written sequences. Each source drives a parameterised suite of its own, so a failure names
 * or numbers the case. Two plain tests at the end cover bytes that stand outside any sequence.
 */
#include "tools/payroll_print/control_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "report/printer_profile.h"
#include "tests/support/table_test.h"
#include "tests/tools/statement_fixture.h"

namespace payroll {
namespace {

using namespace std::string_view_literals;

using testing_fixture::kPrinterTypes;
using testing_fixture::PrinterStrings;

class ProfileStringTest : public testing::TestWithParam<PrinterStrings> {};

TEST_P(ProfileStringTest, EachStringIsOneControlStringAndLeavesTheTextAround) {
  for (const std::string_view bytes :
       {GetParam().init, GetParam().tablePitch, GetParam().normalPitch}) {
    if (bytes.empty()) continue;
    // The full length at position 0 means the string reads as a single sequence, not as two in a
    // row.
    EXPECT_EQ(ControlStringLength(bytes, 0), bytes.size());
    // Text right after the string: digits and capitals that a looser reading would swallow.
    const std::string text = "\xCD" + std::string(bytes) + "12 ABC\r\n" + std::string(bytes);
    // The string stands twice, before digits and at the very end, so its end must be found with
    // and without bytes after it.
    EXPECT_EQ(StripControlStrings(text),
              "\xCD"
              "12 ABC\r\n");
  }
}

TEST_P(ProfileStringTest, WholeProfileBackToBackLeavesNothing) {
  // Here a sequence is followed directly by the next one's first byte, so reading too far or too
  // little would leave a remainder.
  const std::string all = std::string(GetParam().init) + std::string(GetParam().tablePitch) +
                          std::string(GetParam().normalPitch);
  EXPECT_EQ(StripControlStrings(all), "");
}

INSTANTIATE_TEST_SUITE_P(EveryPrinterType, ProfileStringTest, testing::ValuesIn(kPrinterTypes),
                         ::payroll::test::CaseName{});

// The profiles the programs build, so that the two never drift apart.
class BuiltProfileTest : public testing::TestWithParam<int> {};

TEST_P(BuiltProfileTest, EveryStringIsRemovedWhole) {
  // The parameter is cast to the enumeration, so the range 0 to kPrinterTypeCount - 1 has to match
  // its values.
  const PrinterProfile profile = BuildProfile(static_cast<PrinterType>(GetParam()));
  for (const std::string_view bytes :
       {profile.PrinterInit(), profile.TablePitch(), profile.NormalPitch()})
    EXPECT_EQ(StripControlStrings("1" + std::string(bytes) + "2AB"), "12AB");
}

INSTANTIATE_TEST_SUITE_P(EveryPrinterType, BuiltProfileTest, testing::Range(0, kPrinterTypeCount));

// The sv literals keep zero bytes inside a sequence, which a plain C string would end at. Several
// literals are split because a hex escape would take a following letter such as E as one more
// digit.
struct Shape {
  const char* name;
  std::string_view bytes;
  std::string_view text;
};

// GoogleTest finds this by argument type and shows the name instead of a dump of the struct's
// bytes.
void PrintTo(const Shape& c, std::ostream* os) {
  *os << c.name;
}

// Escape sequences the profiles never write but a print file from elsewhere may hold.
const Shape kShapes[] = {
    {"PclReset",
     "\x1B"
     "E"
     "x"sv,
     "x"sv},
    {"PclUniversalExit",
     "\x1B%-12345X"
     "x"sv,
     "x"sv},
    {"PclChainedPairs",
     "\x1B&l1o2a0E"
     "x"sv,
     "x"sv},
    {"PclLowerCaseEndBeforeLetters",
     "\x1B(s3b"
     "Bold"sv,
     "Bold"sv},
    {"PclDataTransfer",
     "\x1B*b3W\x01\x1B\x0C"
     "x"sv,
     "x"sv},
    {"PclCutShortBeforeLineEnd", "ab\x1B(s12\r\n"sv, "ab\r\n"sv},
    {"PclCutShortAtEnd", "ab\x1B(s0p12"sv, "ab"sv},
    {"EscPInitialise", "\x1B@\x91"sv, "\x91"sv},
    {"EscPUnderlineOn",
     "\x1B-1"
     "12"sv,
     "12"sv},
    {"EscPMasterSelect",
     "\x1B!\x08"
     "x"sv,
     "x"sv},
    {"EscPAbsolutePosition",
     "\x1B$\x10\x00"
     "x"sv,
     "x"sv},
    {"EscPPageLengthInInches",
     "\x1B"
     "C\x00\x0B"
     "x"sv,
     "x"sv},
    {"EscPPageLengthInLines",
     "\x1B"
     "CBx"sv,
     "x"sv},
    {"EscPBitImage",
     "\x1BK\x03\x00\x0C\x0D\x0A"
     "x"sv,
     "x"sv},
    {"EscPBitImage24Dot",
     "\x1B*\x21\x02\x00\x1B\x1B\x1B\x0C\x0C\x0C"
     "x"sv,
     "x"sv},
    {"EscP2Extended",
     "\x1B(U\x01\x00\x0A"
     "x"sv,
     "x"sv},
    {"EscPTabStops",
     "\x1B"
     "D\x08\x10\x00"
     "x"sv,
     "x"sv},
    {"EscPCondensedByEscape",
     "\x1B\x0F"
     "x"sv,
     "x"sv},
    {"LoneEscapeAtEnd", "x\x1B"sv, "x"sv},
    {"EscapeBeforeEscape", "\x1B\x1BMx"sv, "x"sv},
};

class ShapeTest : public testing::TestWithParam<Shape> {};

TEST_P(ShapeTest, IsRemovedWithNothingAfterIt) {
  // In PclChainedPairs the lower-case o and a keep the sequence going and the capital E ends it.
  // In EscPBitImage the count 03 00 is 3, low byte first, so 0C 0D 0A is image data and not a form
  // feed and line end.
  EXPECT_EQ(StripControlStrings(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(EscPAndPcl, ShapeTest, testing::ValuesIn(kShapes),
                         ::payroll::test::CaseName{});

TEST(ControlStringsTest, KeepsLayoutAndCodePageBytesDropsOtherControlCharacters) {
  const std::string_view bytes =
      "\x80\xCD\xFF\t1\r\n\x0C\x00\x07\x0E\x14\x7F"
      "2"sv;
  // The bytes 00, 07, 0E, 14 and 7F go; tab, CR, LF, form feed and the bytes from 80 up stay.
  EXPECT_EQ(StripControlStrings(bytes),
            "\x80\xCD\xFF\t1\r\n\x0C"
            "2");
}

TEST(ControlStringsTest, TextIsNoControl) {
  EXPECT_EQ(ControlStringLength("ab"sv, 0), 0u);
  // Position 2 is the end of the text: the answer is 0, with no byte there to read.
  EXPECT_EQ(ControlStringLength("ab"sv, 2), 0u);
}

}  // namespace
}  // namespace payroll
