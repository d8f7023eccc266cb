/*
 * Checks the text routines on code page 737 strings, where a Greek letter is one byte and so
 * counts as one character. Tables of cases cover alignment, trimming and number formatting, while
 * loops over generated texts and over the 256 byte values check rules that must hold whatever the
 * input. Two limits recur in the expected values: long results end at 255 characters, and the
 * trims look no further than the first 80. The tests share no state, so their order does not
 * matter.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/cp737.h"

namespace payroll {
namespace {
using namespace literals;

struct AlignCase {
  std::string text;
  int width;
  // One byte in code page 737, which is why Greek mode letters are written through Cp737Char and
  // not as plain character literals.
  char mode;
  std::string expected;
};

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, FitsTheTextToTheWidth) {
  const auto& c = GetParam();
  EXPECT_EQ(Align(c.text, c.width, c.mode), c.expected);
}

// A width below the text's length cuts on the right in all four modes tried, so "ΑΒΓ" in 2 is "ΑΒ"
// even for 'R'. Centring halves the blanks and rounds down in front: 5 - 2 leaves 3 blanks, one
// before and two after. Zero and negative widths give an empty text.
INSTANTIATE_TEST_SUITE_P(
    Modes, AlignTest,
    ::testing::Values(AlignCase{"ΑΒΓ"_cp, 7, 'L', "ΑΒΓ    "_cp},
                      AlignCase{"ΑΒΓ"_cp, 7, Cp737Char("Δ"), "    ΑΒΓ"_cp},
                      AlignCase{"ΑΒΓ"_cp, 7, Cp737Char("κ"), "  ΑΒΓ  "_cp},
                      AlignCase{"ΑΒΓ"_cp, 2, 'L', "ΑΒ"_cp}, AlignCase{"ΑΒΓ"_cp, 2, 'R', "ΑΒ"_cp},
                      AlignCase{"ΑΒΓ"_cp, 2, 'C', "ΑΒ"_cp}, AlignCase{"ΑΒΓ"_cp, 2, 'X', "ΑΒ"_cp},
                      // Latin and Greek letters of either case name the same mode.
                      AlignCase{"ab", 4, 'a', "ab  "}, AlignCase{"ab", 4, Cp737Char("α"), "ab  "},
                      AlignCase{"ab", 4, 'r', "  ab"}, AlignCase{"ab", 4, 'd', "  ab"},
                      AlignCase{"ab", 4, Cp737Char("δ"), "  ab"}, AlignCase{"ab", 4, 'k', " ab "},
                      AlignCase{"ab", 4, Cp737Char("Κ"), " ab "},
                      // The odd blank of a centred text goes after it.
                      AlignCase{"ab", 5, 'C', " ab  "}, AlignCase{"ab", 3, 'C', "ab "},
                      // An unknown mode adds no blanks at all.
                      AlignCase{"ab", 5, 'X', "ab"}, AlignCase{"ab", 5, ' ', "ab"},
                      AlignCase{"ab", 0, 'L', ""}, AlignCase{"ab", -3, 'R', ""},
                      AlignCase{"", 3, 'R', "   "}));

// The result is as if the full width were laid out first and then cut. 'R' at 300 puts 298 blanks
// before "ab", so the 255 characters kept are blanks and the text is lost. INT_MAX and INT_MIN
// hold the arithmetic on the width to its extremes.
TEST(Align, ResultIsCutTo255Characters) {
  EXPECT_EQ(Align("ab", 300, 'L'), "ab" + std::string(253, ' '));
  EXPECT_EQ(Align("ab", 300, 'R'), std::string(255, ' '));
  EXPECT_EQ(Align("ab", INT_MAX, 'C').size(), 255u);
  EXPECT_EQ(Align(std::string(300, 'x'), INT_MAX, 'X'), std::string(255, 'x'));
  EXPECT_EQ(Align("ab", INT_MIN, 'C'), "");
}

// Texts of any bytes and length up to 255, blanks frequent, against what every result must be.
TEST(TextRoutines, HoldTheirShapeForAnyText) {
  // The constant seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 engine(0x7E47);
  for (int i = 0; i < 2000; ++i) {
    std::string s(engine() % 256, ' ');
    // About half the characters stay blank, which makes runs of blanks at either end likely; the
    // others become arbitrary bytes.
    for (auto& c : s)
      if (engine() % 2) c = static_cast<char>(engine());
    const std::string cut = s.substr(0, 80);
    const std::string right = TrimRight(s);
    // Three checks together leave one possible result: a prefix of the cut text that does not end
    // in a blank and has only blanks after it.
    ASSERT_EQ(cut.compare(0, right.size(), right), 0);
    ASSERT_TRUE(right.empty() || right.back() != ' ');
    ASSERT_EQ(cut.find_first_not_of(' ', right.size()), std::string::npos);
    const std::string left = TrimLeft(s);
    // The mirror image for the left trim: a suffix of the cut text, no blank in front, and only
    // blanks in the part removed.
    ASSERT_TRUE(cut.ends_with(left));
    ASSERT_TRUE(left.empty() || left.front() != ' ');
    ASSERT_EQ(cut.substr(0, cut.size() - left.size()).find_first_not_of(' '), std::string::npos);

    // Widths run from -20 to 279, so both ends of the clamp below are exercised.
    const int width = static_cast<int>(engine() % 300) - 20;
    const auto fitted = static_cast<std::size_t>(std::clamp(width, 0, 255));
    for (const char mode : {'L', 'R', 'C'}) {
      const std::string aligned = Align(s, width, mode);
      ASSERT_EQ(aligned.size(), fitted) << mode;
      // Within 255 characters the text itself is never cut by the blanks.
      if (width <= 255) {
        // Wider fields are left out because right alignment may then push the text past the cut:
        // at 279, a text of 3 has 276 blanks before it. A negative width searches for an empty
        // text, which is found at once.
        ASSERT_NE(aligned.find(s.substr(0, std::min(s.size(), fitted))), std::string::npos);
      }
    }
    // Without padding the result can be shorter than the width, so it is compared with the text's
    // own prefix.
    ASSERT_EQ(Align(s, width, 'X'), s.substr(0, std::min(s.size(), fitted)));
    // The start is limited to the size because substr(1) on an empty string throws.
    ASSERT_EQ(UpCaseFirst(s).substr(std::min<std::size_t>(s.size(), 1)),
              s.substr(std::min<std::size_t>(s.size(), 1)));
  }
}

struct TrimCase {
  std::string text;
  std::string right;
  std::string left;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesBlanksAfterCuttingTo80) {
  const auto& c = GetParam();
  EXPECT_EQ(TrimRight(c.text), c.right);
  EXPECT_EQ(TrimLeft(c.text), c.left);
}

// In the case of 79 letters, two blanks and "y", the cut at 80 keeps one blank. TrimRight then
// drops it, while TrimLeft leaves it at the end.
INSTANTIATE_TEST_SUITE_P(
    Texts, TrimTest,
    ::testing::Values(TrimCase{"", "", ""}, TrimCase{"     ", "", ""},
                      TrimCase{"  ab c  ", "  ab c", "ab c  "},
                      TrimCase{"ΑΒ "_cp, "ΑΒ"_cp, "ΑΒ "_cp},
                      // Only blanks count: a tab or a form feed stays.
                      TrimCase{"\tx\t", "\tx\t", "\tx\t"},
                      // The cut comes first: the 81st character and beyond are gone.
                      TrimCase{std::string(79, 'x') + "  y", std::string(79, 'x'),
                               std::string(79, 'x') + " "},
                      TrimCase{std::string(85, ' ') + "ab", "", ""},
                      TrimCase{std::string(1, ' ') + std::string(254, 'z'),
                               std::string(1, ' ') + std::string(79, 'z'), std::string(79, 'z')}));

TEST(Spaces, GivesNBlanksUpTo255) {
  EXPECT_EQ(Spaces(3), "   ");
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(-5), "");
  EXPECT_EQ(Spaces(INT_MIN), "");
  EXPECT_EQ(Spaces(300), std::string(255, ' '));
}

TEST(UpCaseGreek, MapsEveryLetterToItsPlainCapital) {
  // Paired by position with the capitals below. Several letters share one capital: σ and ς both
  // give Σ, and ϊ and ί both give Ι, so the mapping cannot be reversed.
  const std::string lower = "abcdefghijklmnopqrstuvwxyzαβγδεζηθικλμνξοπρσςτυφχψωάέήϊίόύϋώ"_cp;
  const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΣΤΥΦΧΨΩΑΕΗΙΙΟΥΥΩ"_cp;
  // Stops the test here on a mismatch, since the loop indexes both strings with one counter.
  ASSERT_EQ(lower.size(), upper.size());
  for (std::size_t i = 0; i < lower.size(); ++i)
    EXPECT_EQ(UpCaseGreek(lower[i]), upper[i]) << "byte " << +static_cast<unsigned char>(lower[i]);
}

TEST(UpCaseGreek, LeavesEveryOtherByteAlone) {
  const std::string lower = "abcdefghijklmnopqrstuvwxyzαβγδεζηθικλμνξοπρσςτυφχψωάέήϊίόύϋώ"_cp;
  // The counter is an int because a char cannot reach 256 and the loop would never end.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (lower.find(c) == std::string::npos) {
      EXPECT_EQ(UpCaseGreek(c), c) << "byte " << b;
    }
  }
  // Capitals with an accent have codes of their own and keep them.
  EXPECT_EQ(UpCaseGreek(Cp737Char("Ά")), Cp737Char("Ά"));
  EXPECT_EQ(UpCaseGreek('1'), '1');
}

TEST(UpCaseFirst, ChangesOnlyTheFirstCharacter) {
  // The accent goes with the case change, so ά becomes a plain Α; the later letters keep theirs.
  EXPECT_EQ(UpCaseFirst("άλφα"_cp), "Αλφα"_cp);
  EXPECT_EQ(UpCaseFirst("ςς"_cp), "Σς"_cp);
  EXPECT_EQ(UpCaseFirst("1a"), "1a");
  EXPECT_EQ(UpCaseFirst(""), "");
  EXPECT_EQ(UpCaseFirst(std::string(300, 'a')), std::string(1, 'A') + std::string(254, 'a'));
}

struct NumberCase {
  // Wide enough for both the signed 32-bit and the unsigned 16-bit suites; each test body casts it
  // to the type its routine takes.
  std::int64_t value;
  int width;
  std::string expected;
};

class LongToStrTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LongToStrTest, RightAlignsTheDecimalDigits) {
  const auto& c = GetParam();
  EXPECT_EQ(LongToStr(static_cast<std::int32_t>(c.value), c.width), c.expected);
}

// The width is a minimum: 12345 in 3 keeps its five digits, and zero or a negative width adds no
// blanks. The minus sign counts as a character, so -42 in 5 has two blanks before it.
INSTANTIATE_TEST_SUITE_P(
    Numbers, LongToStrTest,
    ::testing::Values(NumberCase{42, 5, "   42"}, NumberCase{-42, 5, "  -42"},
                      NumberCase{-42, 0, "-42"}, NumberCase{12345, 3, "12345"},
                      NumberCase{0, 1, "0"}, NumberCase{7, -4, "7"},
                      NumberCase{INT32_MIN, 0, "-2147483648"},
                      NumberCase{INT32_MAX, 12, "  2147483647"},
                      NumberCase{1, 255, std::string(254, ' ') + "1"},
                      // Cut to 255 like every text: a wider field keeps only blanks.
                      NumberCase{1, 300, std::string(255, ' ')}));

class WordToStrTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WordToStrTest, RightAlignsTheDecimalDigits) {
  const auto& c = GetParam();
  EXPECT_EQ(WordToStr(static_cast<std::uint16_t>(c.value), c.width), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Numbers, WordToStrTest,
                         ::testing::Values(NumberCase{5, 3, "  5"}, NumberCase{65535, 0, "65535"},
                                           NumberCase{65535, 7, "  65535"},
                                           NumberCase{123, 2, "123"}, NumberCase{0, 0, "0"}));

TEST(MinLong, TheSmallerOrTheFirstWhenEqual) {
  EXPECT_EQ(MinLong(3, 5), 3);
  EXPECT_EQ(MinLong(5, 3), 3);
  EXPECT_EQ(MinLong(-7, -7), -7);
  EXPECT_EQ(MinLong(INT32_MIN, INT32_MAX), INT32_MIN);
}

TEST(PeriodName, NamesEveryCode) {
  // The index is the code: 0 is the total, 1 to 12 are the months, and 21 to 25 share one name.
  // Inserting an entry would shift every code after it.
  const std::vector<std::string> names = {
      "ΣΥΝΟΛΑ"_cp,          "ΙΑΝΟΥΑΡΙΟΣ"_cp,  "ΦΕΒΡΟΥΑΡΙΟΣ"_cp,     "ΜΑΡΤΙΟΣ"_cp,
      "ΑΠΡΙΛΙΟΣ"_cp,        "ΜΑΙΟΣ"_cp,       "ΙΟΥΝΙΟΣ"_cp,         "ΙΟΥΛΙΟΣ"_cp,
      "ΑΥΓΟΥΣΤΟΣ"_cp,       "ΣΕΠΤΕΜΒΡΙΟΣ"_cp, "ΟΚΤΩΒΡΙΟΣ"_cp,       "ΝΟΕΜΒΡΙΟΣ"_cp,
      "ΔΕΚΕΜΒΡΙΟΣ"_cp,      "ΔΩΡΟ ΠΑΣΧΑ"_cp,  "Δ.ΧΡΙΣΤΟΥΓΕΝΝΩΝ"_cp, "ΕΠΙΔΟΜΑ ΑΔΕΙΑΣ"_cp,
      "ΤΡΙΜΗΝΟ"_cp,         "ΑΦΟΡΟΛΟΓΗΤΑ"_cp, "ΕΙΔΙΚΕΣ ΑΜΟΙΒΕΣ"_cp, "ΥΠΕΡΩΡΙΕΣ"_cp,
      "ΕΚΤΑΚΤΕΣ ΑΜΟΙΒ."_cp, "ΔΙΑΦΟΡΕΣ"_cp,    "ΔΙΑΦΟΡΕΣ"_cp,        "ΔΙΑΦΟΡΕΣ"_cp,
      "ΔΙΑΦΟΡΕΣ"_cp,        "ΔΙΑΦΟΡΕΣ"_cp,
  };
  for (int code = 0; code < static_cast<int>(names.size()); ++code)
    EXPECT_EQ(PeriodName(code), names[static_cast<std::size_t>(code)]) << "code " << code;
}

TEST(PeriodName, UnknownCodesGiveTwoBlanks) {
  EXPECT_EQ(PeriodName(16), "ΤΡΙΜΗΝΟ"_cp);
  // The first code past the table, whose last entry is 25.
  EXPECT_EQ(PeriodName(26), "  ");
  EXPECT_EQ(PeriodName(-1), "  ");
  EXPECT_EQ(PeriodName(INT_MIN), "  ");
}

TEST(PeriodTitle, MonthNameAndYear) {
  EXPECT_EQ(PeriodTitle({11, 2013}), "ΝΟΕΜΒΡΙΟΣ 2013"_cp);
  EXPECT_EQ(PeriodTitle({5, 2010}), "ΜΑΙΟΣ 2010"_cp);
}

// Offers just a Write method, which shows that FormFeed asks nothing more of its target.
struct RecordingSink {
  std::string written;
  void Write(std::string_view text) { written.append(text); }
};

TEST(FormFeed, WritesOneFormFeedCharacter) {
  RecordingSink sink;
  sink.Write("list");
  FormFeed(sink);
  EXPECT_EQ(sink.written, "list\f");
}

}  // namespace
}  // namespace payroll
