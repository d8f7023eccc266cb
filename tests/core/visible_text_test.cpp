#include "core/visible_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp737.h"
#include "tests/support/table_test.h"

namespace payroll {
namespace {
using namespace literals;

struct VisibleCase {
  const char* name;
  std::string text;
  std::string shown;
  // Makes a failure report print the case's name in place of its raw control bytes.
  friend void PrintTo(const VisibleCase& c, std::ostream* os) { *os << c.name; }
};

class VisibleTextTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(VisibleTextTest, ShowsEveryControlAsAnEscape) {
  EXPECT_EQ(VisibleText(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleTextTest,
    ::testing::Values(
        VisibleCase{"TitleSequence", "ΑΒ\x1b]0;owned\aΓ", R"(ΑΒ\u001b]0;owned\u0007Γ)"},
        VisibleCase{"Clipboard", "\x1b]52;c;aGk=\x1b\\", R"(\u001b]52;c;aGk=\u001b\)"},
        VisibleCase{"EraseScreen", "\x1b[2J", R"(\u001b[2J)"},
        VisibleCase{"LineFeedEndsALine", "α\nβ\n", "α\nβ\n"},
        VisibleCase{"OtherC0", std::string("\0\t\r\b\f\x1f", 6),
                    R"(\u0000\u0009\u000d\u0008\u000c\u001f)"},
        VisibleCase{"Delete", "a\x7f", R"(a\u007f)"},
        // U+0085 and U+009B, the C1 next-line and control-sequence introducer.
        VisibleCase{"C1",
                    "\xc2\x85x\xc2\x9b"
                    "2J",
                    R"(\u0085x\u009b2J)"},
        VisibleCase{"PrintableLatin1", "\xc2\xa0\xc2\xb1", "\xc2\xa0\xc2\xb1"},
        // Bytes that are no UTF-8: a lone CSI byte, an overlong form, a surrogate, a cut one.
        VisibleCase{"StrayByte",
                    "a\x9b"
                    "2J",
                    R"(a\x9b2J)"},
        VisibleCase{"Overlong", "\xc0\x9b", R"(\xc0\x9b)"},
        VisibleCase{"Surrogate", "\xed\xa0\x80", R"(\xed\xa0\x80)"},
        VisibleCase{"CutAtTheEnd", "ab\xe2\x94", R"(ab\xe2\x94)"},
        VisibleCase{"CutBeforeAControl", "\xce\x1b", R"(\xce\u001b)"},
        VisibleCase{"FourBytes", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"}),
    ::payroll::test::CaseName{});

// Every byte of code page 737 that is not a control shows as its own character.
TEST(VisibleTextCodePageTest, KeepsEveryPrintableCharacterOfTheCodePage) {
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;
    const std::string utf8 = cp737::ToUtf8(std::string(1, static_cast<char>(b)));
    EXPECT_EQ(VisibleText(utf8), utf8) << b;
  }
}

TEST(ControlEscaperTest, JoinsASequenceCutBetweenTwoPieces) {
  const std::string text = "Α\x1b[2JΩ";
  // The cuts include both ends, where one piece is empty, and the middle of each two-byte Greek
  // letter.
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    ControlEscaper escaper;
    std::string out;
    escaper.Append(std::string_view(text).substr(0, cut), out);
    escaper.Append(std::string_view(text).substr(cut), out);
    escaper.Finish(out);
    EXPECT_EQ(out, R"(Α\u001b[2JΩ)") << cut;
  }
}

TEST(ControlEscaperTest, FinishShowsTheBytesOfACutSequence) {
  ControlEscaper escaper;
  std::string out;
  escaper.Append("x\xce", out);
  // The lead byte could still begin a letter, so it is held back and not yet shown.
  EXPECT_EQ(out, "x");
  escaper.Finish(out);
  // CE A9 would be Ω, but Finish has already closed the sequence, so the second byte stands alone
  // and is escaped too.
  escaper.Append("\xa9", out);
  EXPECT_EQ(out, R"(x\xce\xa9)");
}

}  // namespace
}  // namespace payroll
