/*
 * Checks the status row's centring and colours, the yes/no question and the test for a yes letter.
 * Messages are CP737 bytes with control codes among them, while expected texts are UTF-8, so
 * lengths are compared only after conversion. For a question, the test places the prompt and
 * queues the keys before the call, which reads up to the first valid answer and then deletes the
 * prompt's line. Screen positions count from 1, but the console's window rectangle counts from 0.
 */
#include "ui/prompts.h"

#include "core/cp737.h"
#include "tests/support/table_test.h"
#include "ui/regions.h"
#include "ui/windows.h"
#include "ui_fixture.h"

namespace payroll {
namespace {

using namespace payroll::literals;

struct StatusCase {
  const char* name;
  std::string msg;
  int firstColumn;
  std::string shown;
};

class StatusLineTest : public UiTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusLineTest, CentresThePrintableCharacters) {
  const StatusCase& c = GetParam();
  StatusLine(ui_, c.msg);
  // A Greek letter takes two bytes in UTF-8 but one in CP737, so the conversion gives the width in
  // cells: 20 characters from column 30 end at 49. An empty text gives 39, one before its first
  // column, and so an empty range.
  const int last = c.firstColumn + static_cast<int>(cp737::FromUtf8(c.shown).size()) - 1;
  EXPECT_EQ(Row(25, c.firstColumn, last), c.shown);
  EXPECT_EQ(Row(25, 1, c.firstColumn - 1),
            std::string(static_cast<std::size_t>(c.firstColumn - 1), ' '));
}

// The start is 40 minus half the count, rounded down: five characters give 40 - 2 = 38. The
// literals are split after an escape because a hex escape would swallow a following hex digit,
// such as the E of "Esc".
INSTANTIATE_TEST_SUITE_P(
    Messages, StatusLineTest,
    ::testing::Values(
        // 20 printable characters and two colour codes: from column 40 - 10 = 30.
        StatusCase{"TwentyWithCodes",
                   "\x01"
                   "Esc\x02"
                   "  Menu  Κατάλογος"_cp,
                   30, "Esc  Menu  Κατάλογος"},
        StatusCase{"Odd", "abcde", 38, "abcde"},
        // The Enter symbol counts; code 5 is written but not counted.
        StatusCase{"ScreenGlyphs", "\x11\xC4\xD9 ok\x05", 37, "◄─┘ ok♣"},
        StatusCase{"Empty", "", 40, ""}),
    ::payroll::test::CaseName{});

TEST_F(UiTest, StatusLineColoursFollowTheControlCodes) {
  console_.SetTextAttr(kNormal);
  // Code 1 switches to the highlight, each code 0 toggles bit 0x80 and code 2 returns to normal,
  // so only "c" carries the extra bit. The zero bytes survive because the literal suffix receives
  // the length and does not stop at a terminator.
  StatusLine(ui_,
             "a\x01"
             "b\x00"
             "c\x00"
             "d\x02"
             "e"_cp);
  EXPECT_EQ(Row(25, 38, 42), "abcde");
  EXPECT_EQ(RowAttrs(Screen(), 25, 37, 42),
            (std::vector<std::uint8_t>{kNormal, kNormal, kHighlight, kHighlight | 0x80, kHighlight,
                                       kNormal}));
}

TEST_F(UiTest, StatusLineLeavesTheConsoleAsItWas) {
  // The prompt's window is row 24 alone, so the status line has to leave it to reach row 25 and
  // then restore the window, cursor and attribute.
  PromptLine(ui_, 12);
  console_.SetTextAttr(0x4E);
  StatusLine(ui_,
             "\x01"
             "x");
  EXPECT_EQ(console_.Window(), (WindowRect{0, 23, 79, 23}));
  EXPECT_EQ(console_.WhereX(), 12);
  EXPECT_EQ(console_.TextAttr(), 0x4E);
  EXPECT_EQ(AttrAt(1, 25), 0x4E) << "the row is cleared in the current attribute";
}

// The keys are a function, so that a case can mix typed text with extended keys.
struct YesNoCase {
  const char* name;
  std::function<void(HeadlessBackend&)> keys;
  bool yes;
};

class AskYesNoTest : public UiTest, public ::testing::WithParamInterface<YesNoCase> {};

TEST_P(AskYesNoTest, WaitsForYesOrNoAndIgnoresTheRest) {
  PromptLine(ui_, 12);
  console_.Write("Να ξαναπροσπαθήσω;(Ν/Ο) "_cp);
  GetParam().keys(keys_);
  EXPECT_EQ(AskYesNo(ui_), GetParam().yes);
  // The last scripted key is the answer, so an empty queue proves that the keys before it were
  // skipped and not taken for a reply.
  EXPECT_EQ(keys_.KeysLeft(), 0u);
  EXPECT_TRUE(keys_.Sounds().empty());
  EXPECT_EQ(Row(24, 1, 80), std::string(80, ' ')) << "the prompt row is deleted";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AskYesNoTest,
    ::testing::Values(
        YesNoCase{"GreekOmicron", [](auto& k) { k.Type("x\r").Press(keys::kUp).Type("ο"_cp); },
                  false},
        // Scan code 0x4E is also the byte of "N": both codes of an extended key are skipped.
        YesNoCase{"ExtendedKeyLikeN", [](auto& k) { k.Press(Key::Extended(0x4E)).Type("O"); },
                  false},
        YesNoCase{"LatinSmallO", [](auto& k) { k.Type("o"); }, false},
        YesNoCase{"GreekCapitalOmicron", [](auto& k) { k.Type("Ο"_cp); }, false},
        YesNoCase{"GreekNu", [](auto& k) { k.Type("aν"_cp); }, true},
        YesNoCase{"GreekCapitalNu", [](auto& k) { k.Type("Ν"_cp); }, true},
        YesNoCase{"LatinN", [](auto& k) { k.Type("yN"); }, true},
        YesNoCase{"LatinSmallN", [](auto& k) { k.Type("n"); }, true}),
    ::payroll::test::CaseName{});

// Deleting the cursor's line pulls the rows below it up: "third" moves from row 12 to 11, row 12
// becomes blank and row 10 stays.
TEST_F(UiTest, AskYesNoDeletesTheCursorLineOfALargerWindow) {
  console_.SetWindow(1, 10, 80, 12);
  console_.Write("first\r\nquestion\r\nthird");
  console_.GotoXY(10, 2);
  keys_.Type("n");
  AskYesNo(ui_);
  EXPECT_EQ(Row(10, 1, 5), "first");
  EXPECT_EQ(Row(11, 1, 5), "third");
  EXPECT_EQ(Row(12, 1, 5), "     ");
}

struct IsYesCase {
  char c;
  bool yes;
};

class IsYesTest : public ::testing::TestWithParam<IsYesCase> {};

TEST_P(IsYesTest, OnlyTheFourYesLetters) {
  EXPECT_EQ(IsYes(GetParam().c), GetParam().yes);
}

// Yes is Nu or Latin N in either case. The Greek capital Eta is a near miss, and "y" does not
// count.
INSTANTIATE_TEST_SUITE_P(Letters, IsYesTest,
                         ::testing::Values(IsYesCase{Cp737Char("Ν"), true},
                                           IsYesCase{Cp737Char("ν"), true}, IsYesCase{'N', true},
                                           IsYesCase{'n', true}, IsYesCase{Cp737Char("Ο"), false},
                                           IsYesCase{'o', false}, IsYesCase{'y', false},
                                           IsYesCase{Cp737Char("Η"), false}));

}  // namespace
}  // namespace payroll
