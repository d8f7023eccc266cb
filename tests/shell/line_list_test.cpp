/*
 * Drives a pick list with queued key presses on a headless console, then checks the screen cells,
 * the status row, the sounds and the list's own position. Keys must be queued before Pick or the
 * printer wait is called, and a script for Pick ends with a key that ends it. Position carries
 * over from one Pick to the next on the same list, which several tests use to look at the state
 * halfway. The last tests send the lines to a fake printer that keeps the bytes it gets.
 */
#include "ui/line_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/cp737.h"
#include "core/text.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "tests/shell/fake_printer.h"
#include "ui/colours.h"
#include "ui/regions.h"

namespace payroll {
namespace {

using namespace payroll::literals;
using namespace std::string_literals;
using test::FakePrinter;
using testing::ElementsAre;

constexpr std::uint8_t kNormal = kColourAdapterScheme.NormalAttr;
constexpr std::uint8_t kHighlight = kColourAdapterScheme.HighlightAttr;
constexpr char kEnter[] = "\r";

// A list in the 17-row window of the unit pick list (columns 10-70, rows 6-22).
class LineListTest : public testing::Test {
 protected:
  LineListTest() {
    InitColours(ui_);
    SetWindow(ui_, 10, 6, 70, 22, kNormal);
  }
  // Numbers the lines from 1, so a row's text gives the index of the line shown there and Row(1)
  // can be checked against Top().
  void Fill(int count) {
    for (int i = 1; i <= count; ++i) list_.Add("line " + std::to_string(i));
  }
  // The text of window row r (columns 10-19, blanks trimmed).
  std::string Row(int r) const {
    return TrimRight(cp737::FromUtf8(RowText(console_.Screen(), 5 + r, 10, 19)));
  }
  // The cell in the window's first column stands for the whole row.
  std::uint8_t Attr(int r) const { return CellAt(console_.Screen(), 10, 5 + r).attr; }
  // The window rows shown highlighted.
  std::vector<int> HighlightedRows() const {
    std::vector<int> rows;
    for (int r = 1; r <= 17; ++r)
      if (Attr(r) == kHighlight) rows.push_back(r);
    return rows;
  }

  // Declaration order matters: each of these objects is built on the one before it.
  HeadlessBackend keys_;
  Console console_{keys_};
  Ui ui_{console_};
  LineList list_{ui_, 0};
};

TEST_F(LineListTest, StartsOnThePlacedLineAndLeavesTheRestEmpty) {
  Fill(8);
  list_.SetCurrent(5);
  list_.SetTop(5);
  keys_.Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(Row(1), "line 5");
  EXPECT_EQ(Row(4), "line 8");
  EXPECT_EQ(Row(5), "");
  EXPECT_EQ(Row(17), "");
  EXPECT_THAT(HighlightedRows(), ElementsAre(1));
  EXPECT_EQ(list_.Current(), 5);
  EXPECT_EQ(list_.LastKey(), Key::Char(13));
  EXPECT_FALSE(ui_.QuitFlag());
}

TEST_F(LineListTest, NoWrapAroundAtEitherEnd) {
  Fill(3);
  keys_.Press(keys::kUp).Press(keys::kDown).Press(keys::kDown).Press(keys::kDown);
  keys_.Press(keys::kDown).Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Current(), 3);
  EXPECT_THAT(HighlightedRows(), ElementsAre(3));
}

TEST_F(LineListTest, UpOnTheFirstLineStaysThere) {
  Fill(3);
  keys_.Press(keys::kUp).Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Current(), 1);
}

// With 34 lines in pages of 17 the last page starts at 18; 34 / 17 * 17 + 1 would give 35, an
// empty page.
TEST_F(LineListTest, EndOnAMultipleOfThePageShowsTheLastFullPage) {
  Fill(34);
  keys_.Press(keys::kEnd).Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Top(), 18);
  EXPECT_EQ(list_.Current(), 34);
  EXPECT_EQ(Row(1), "line 18");
  EXPECT_EQ(Row(17), "line 34");
  EXPECT_THAT(HighlightedRows(), ElementsAre(17));
}

// Current 0 means that no line is chosen, and Enter leaves it so.
TEST_F(LineListTest, NoHighlightUntilDownChoosesLineOne) {
  Fill(5);
  list_.SetCurrent(0);
  keys_.Type(kEnter);
  list_.Pick("\r");
  EXPECT_TRUE(HighlightedRows().empty());
  EXPECT_EQ(list_.Current(), 0);
  keys_.Press(keys::kDown).Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Current(), 1);
  EXPECT_THAT(HighlightedRows(), ElementsAre(1));
}

TEST_F(LineListTest, DownWithoutHighlightOnALaterPageTakesItsFirstLine) {
  Fill(40);
  list_.SetCurrent(0);
  keys_.Press(keys::kPgDn).Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Top(), 18);
  EXPECT_TRUE(HighlightedRows().empty());
  keys_.Press(keys::kDown).Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Current(), 18);
  EXPECT_EQ(Row(1), "line 18");
  EXPECT_THAT(HighlightedRows(), ElementsAre(1));
}

TEST_F(LineListTest, ArrowsScrollTheWindowByOneRow) {
  Fill(20);
  for (int i = 0; i < 17; ++i) keys_.Press(keys::kDown);
  keys_.Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Top(), 2);
  EXPECT_EQ(Row(1), "line 2");
  EXPECT_EQ(Row(17), "line 18");
  EXPECT_THAT(HighlightedRows(), ElementsAre(17));

  for (int i = 0; i < 17; ++i) keys_.Press(keys::kUp);
  keys_.Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Top(), 1);
  EXPECT_EQ(list_.Current(), 1);
  EXPECT_EQ(Row(1), "line 1");
  EXPECT_EQ(Row(17), "line 17");
  EXPECT_THAT(HighlightedRows(), ElementsAre(1));
}

// Started on a short last page, as the unit pick list starts on the current unit: Up scrolls
// the earlier lines in until the page is full, and Down then moves inside it.
TEST_F(LineListTest, UpFromAShortLastPageFillsThePage) {
  Fill(30);
  list_.SetCurrent(28);
  list_.SetTop(28);
  for (int i = 0; i < 20; ++i) keys_.Press(keys::kUp);
  for (int i = 0; i < 3; ++i) keys_.Press(keys::kDown);
  keys_.Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Top(), 8);
  EXPECT_EQ(list_.Current(), 11);
  for (int r = 1; r <= 17; ++r) EXPECT_EQ(Row(r), "line " + std::to_string(7 + r)) << r;
  EXPECT_THAT(HighlightedRows(), ElementsAre(4));
}

struct PageCase {
  std::vector<Key> pressed;
  int top;
  int current;
};

class LineListPageTest : public LineListTest, public testing::WithParamInterface<PageCase> {};

TEST_P(LineListPageTest, PageKeys) {
  Fill(40);
  for (const Key key : GetParam().pressed) keys_.Press(key);
  keys_.Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Top(), GetParam().top);
  EXPECT_EQ(list_.Current(), GetParam().current);
  EXPECT_EQ(Row(1), "line " + std::to_string(GetParam().top));
}

using namespace keys;
INSTANTIATE_TEST_SUITE_P(
    Keys, LineListPageTest,
    testing::Values(PageCase{{kPgDn}, 18, 18}, PageCase{{kPgDn, kPgDn}, 35, 35},
                    PageCase{{kPgDn, kPgDn, kPgDn}, 35, 40}, PageCase{{kPgDn, kPgUp}, 1, 17},
                    PageCase{{kDown, kDown, kPgUp}, 1, 1}, PageCase{{kEnd}, 35, 40},
                    PageCase{{kEnd, kHome}, 1, 1}, PageCase{{Function(1), kLeft}, 1, 1}));

// The exit keys hold a Latin T and a Greek Τ, which are different characters. Small letters match
// too, yet LastKey keeps the character as typed.
TEST_F(LineListTest, ExitKeysMatchThroughTheirCapitals) {
  Fill(3);
  const std::string exitKeys = "\rT"_cp + "Τ"_cp;
  for (const std::string& key : {"t"_cp, "τ"_cp, "Τ"_cp, "T"_cp}) {
    keys_.Type(key);
    list_.Pick(exitKeys);
    EXPECT_EQ(list_.LastKey(), Key::Char(key[0]));
    EXPECT_FALSE(ui_.QuitFlag());
  }
}

// Esc ends the pick though it is not among the exit keys, and the move made before it is kept.
TEST_F(LineListTest, EscEndsThePickWithQuitFlag) {
  Fill(3);
  keys_.Press(keys::kDown).Type("\x1b");
  list_.Pick("\r");
  EXPECT_TRUE(ui_.QuitFlag());
  EXPECT_EQ(list_.Current(), 2);
  EXPECT_EQ(list_.LastKey(), Key::Char(27));
}

TEST_F(LineListTest, ShowsTheKeyHelpOnTheStatusRow) {
  Fill(1);
  keys_.Type(kEnter);
  list_.Pick("\r");
  // The 54 counts bytes: the help is 44 columns wide, but its five symbols take three bytes each
  // in UTF-8.
  EXPECT_EQ(RowText(console_.Screen(), 25).substr(0, 17 + 54),
            std::string(17, ' ') + "Home / End / PgUp / PgDn / ↑/ ↓ / ◄─┘    Esc");
  // Column 18 is the H of "Home" and column 22 the blank after it: key names are highlighted,
  // separators are not.
  EXPECT_EQ(CellAt(console_.Screen(), 18, 25).attr, kHighlight);
  EXPECT_EQ(CellAt(console_.Screen(), 22, 25).attr, kNormal);
}

TEST_F(LineListTest, EmptyListSurvivesEveryKey) {
  for (const Key key : {kEnd, kDown, kUp, kPgDn, kPgUp, kHome}) keys_.Press(key);
  keys_.Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Count(), 0);
  EXPECT_EQ(list_.Current(), 0);
  EXPECT_TRUE(HighlightedRows().empty());
  EXPECT_EQ(Row(1), "");
}

// The display width limits only what is drawn; the stored line keeps its 80 characters.
TEST_F(LineListTest, LinesAreCutTo80AndShownToTheDisplayWidth) {
  LineList narrow(ui_, 4);
  narrow.Add(std::string(100, 'x'));
  EXPECT_EQ(narrow.Line(1).size(), 80u);
  keys_.Type(kEnter);
  narrow.Pick("\r");
  EXPECT_EQ(Row(1), "xxxx");
}

TEST_F(LineListTest, HoldsMoreThan4000Lines) {
  Fill(4500);
  keys_.Press(keys::kEnd).Type(kEnter);
  list_.Pick("\r");
  EXPECT_EQ(list_.Current(), 4500);
  EXPECT_EQ(list_.Top(), 4489);
  EXPECT_EQ(Row(12), "line 4500");
}

TEST_F(LineListTest, PrintAllWritesInitLinesAndFormFeed) {
  list_.Add("ΑΒΓ"_cp);
  list_.Add("two");
  FakePrinter printer;
  list_.PrintAll(printer, "\x1b@");
  EXPECT_EQ(printer.Printed(), "\x1b@"s + "ΑΒΓ"_cp + "\r\ntwo\r\n\x0c<closed>");
  // This printer is ready at the first look, so nothing rings.
  EXPECT_TRUE(keys_.Sounds().empty());
}

// Three looks fail and the fourth succeeds, with no key queued: readiness alone ends the wait.
TEST_F(LineListTest, PrinterWaitAsksRingsAndEndsWhenReady) {
  FakePrinter printer(3);
  WaitForPrinter(ui_, printer);
  EXPECT_THAT(
      cp737::FromUtf8(RowText(console_.Screen(), 25)),
      testing::HasSubstr("Ετοιμάστε τον εκτυπωτή και βάλτε το χαρτί στην αρχή πριν συνεχίσετε"_cp));
  EXPECT_EQ(keys_.Sounds().size(), 2u);
  EXPECT_FALSE(ui_.QuitFlag());
}

// The printer stays not ready for 1000 looks, so Esc has to end the wait. The x and F1 before it
// are read and dropped.
TEST_F(LineListTest, EscDuringThePrinterWaitStillPrints) {
  list_.Add("one");
  FakePrinter printer(1000);
  keys_.Type("x").Press(keys::Function(1)).Type("\x1b");
  list_.PrintAll(printer, "");
  EXPECT_TRUE(ui_.QuitFlag());
  EXPECT_EQ(printer.Printed(), "one\r\n\x0c<closed>");
  EXPECT_EQ(keys_.KeysLeft(), 0u);
}

}  // namespace
}  // namespace payroll
