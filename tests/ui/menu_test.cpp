/*
 * Drives the console menus with scripted keys and checks the value returned, the choice left in
 * the caller's variable and the attributes on the screen. A test queues its keys first, because
 * the menu call reads them until an exit key ends it, and looks at the screen afterwards, where
 * the bar still stands. The parameterised suites run one body over a table of moves or exit keys.
 * The vertical menu tests open a framed window first, since that menu gets no layout and works in
 * the current window. The two last tests paint attributes directly, without a menu.
 */
#include "ui/menu.h"

#include "core/cp737.h"
#include "ui/cells.h"
#include "ui/regions.h"
#include "ui/windows.h"
#include "ui_fixture.h"

namespace payroll {
namespace {

using namespace payroll::literals;

constexpr char kEnterOrEsc[] = "\r\x1b";

// The items' texts stand on a screen cleared in the normal colours.
class MenuTest : public UiTest {
 protected:
  MenuTest() {
    FullScreen(ui_);
    console_.ClearWindow();
  }
};

// Items count from 1, and n need not fill the last row of the grid.
struct MoveCase {
  int cols;
  int n;
  int from;
  Key key;
  int to;
};

class MenuMoveTest : public MenuTest, public ::testing::WithParamInterface<MoveCase> {};

// Items lie from column 1, row 3; item k of a grid in column 1 + 19 x ((k - 1) mod 4).
TEST_P(MenuMoveTest, MovesTheBarToTheNewItem) {
  const MoveCase& c = GetParam();
  const MenuLayout layout{1, 3, 5, 1, c.cols, c.n};
  int choice = c.from;
  keys_.Press(c.key).Type("\r");
  EXPECT_EQ(Menu(ui_, layout, kEnterOrEsc, choice), '\r');
  EXPECT_EQ(choice, c.to);
  for (int k = 1; k <= c.n; ++k) {
    // The division comes first and drops its remainder: with 4 columns the step is 79 / 4 = 19, so
    // item 7 stands in column 1 + 19 x 2 = 39, on row 3 + 6 / 4 = 4.
    const int x = 1 + 79 / c.cols * ((k - 1) % c.cols);
    const int y = 3 + (k - 1) / c.cols;
    // Checking the unselected items too catches a bar left behind on the old one.
    EXPECT_EQ(AttrAt(x, y), k == c.to ? kHighlight : kNormal) << "item " << k;
  }
}

constexpr Key kUp = keys::kUp;
constexpr Key kDown = keys::kDown;
constexpr Key kLeft = keys::kLeft;
constexpr Key kRight = keys::kRight;

// With one column, Right and Left step through the items as Down and Up do, wrapping at both ends.
INSTANTIATE_TEST_SUITE_P(OneColumnOfFour, MenuMoveTest,
                         ::testing::Values(MoveCase{1, 4, 4, kDown, 1}, MoveCase{1, 4, 1, kUp, 4},
                                           MoveCase{1, 4, 4, kRight, 1},
                                           MoveCase{1, 4, 1, kLeft, 4}, MoveCase{1, 4, 2, kDown, 3},
                                           MoveCase{1, 4, 3, kUp, 2}));

// The rows hold items 1-4, 5-8 and 9-10. Where no item lies below, the column is not kept: Down
// from 7 lands on 1 and from 8 on 10. PgDn and F1 leave the bar in place, and the menu reads on to
// Enter.
INSTANTIATE_TEST_SUITE_P(
    GridOfTenInFourColumns, MenuMoveTest,
    ::testing::Values(MoveCase{4, 10, 7, kDown, 1}, MoveCase{4, 10, 8, kDown, 10},
                      MoveCase{4, 10, 2, kUp, 10}, MoveCase{4, 10, 6, kUp, 2},
                      MoveCase{4, 10, 3, kDown, 7}, MoveCase{4, 10, 10, kRight, 1},
                      MoveCase{4, 10, 4, kRight, 5}, MoveCase{4, 10, 5, kLeft, 4},
                      MoveCase{4, 10, 6, keys::kHome, 1}, MoveCase{4, 10, 6, keys::kEnd, 10},
                      MoveCase{4, 10, 6, keys::kPgDn, 6},
                      MoveCase{4, 10, 6, keys::Function(1), 6}));

TEST_F(MenuTest, TheBarCoversWidthCellsOnEveryRowOfAnItem) {
  // The bar is 4 cells wide and 2 rows high, yet the start row advances by one per item: item 2
  // starts on row 5 + 1 = 6 and covers rows 6 and 7, columns 10 to 13.
  const MenuLayout layout{10, 5, 4, 2, 1, 3};
  int choice = 2;
  keys_.Type("\r");
  Menu(ui_, layout, kEnterOrEsc, choice);
  EXPECT_EQ(AttrAt(10, 5), kNormal);
  for (const int y : {6, 7}) {
    EXPECT_EQ(RowAttrs(Screen(), y, 9, 14),
              (std::vector<std::uint8_t>{kNormal, kHighlight, kHighlight, kHighlight, kHighlight,
                                         kNormal}))
        << y;
  }
  EXPECT_EQ(AttrAt(10, 8), kNormal);
}

// The sign is the request not to wait: -3 comes back as 3, the bar stands on row 3 + 2 = 5, and
// the queued Enter is still unread.
TEST_F(MenuTest, ANegativeChoiceShowsTheSelectionWithoutWaiting) {
  const MenuLayout layout{1, 3, 5, 1, 1, 4};
  int choice = -3;
  keys_.Type("\r");
  EXPECT_EQ(Menu(ui_, layout, kEnterOrEsc, choice), std::nullopt);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(AttrAt(1, 5), kHighlight);
  EXPECT_EQ(keys_.KeysLeft(), 1u);
}

TEST_F(MenuTest, MenuKeepsTheItemTextsAndRestoresTheCursor) {
  console_.SetTextAttr(kNormal);
  PutText(ui_, 1, 3, "first");
  PutText(ui_, 1, 4, "second");
  const MenuLayout layout{1, 3, 6, 1, 1, 2};
  int choice = 1;
  keys_.Press(kDown).Type("\r");
  Menu(ui_, layout, kEnterOrEsc, choice);
  EXPECT_EQ(Row(3, 1, 6), "first ");
  EXPECT_EQ(Row(4, 1, 6), "second");
  EXPECT_FALSE(keys_.PresentedCursor().visible) << "hidden while the keys are read";
  EXPECT_EQ(console_.CursorShape(), 0x0607);
}

// The typed text may begin with keys the menu must ignore; its last character is the one that ends
// it. The expected value is the capital listed in exitKeys, not the character typed.
struct ExitCase {
  const char* exitKeys;
  const char* typed;
  char expected;
};

class MenuExitKeyTest : public MenuTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(MenuExitKeyTest, LettersMatchThroughTheirCapitals) {
  const MenuLayout layout{1, 3, 5, 1, 1, 4};
  int choice = 2;
  keys_.Type(GetParam().typed);
  EXPECT_EQ(Menu(ui_, layout, GetParam().exitKeys, choice), GetParam().expected);
  // An empty queue shows that the menu did not stop at an earlier key.
  EXPECT_EQ(keys_.KeysLeft(), 0u);
  EXPECT_EQ(choice, 2);
}

// These stand at namespace level because ExitCase keeps bare pointers, which must stay valid while
// the tests run. The accented small letter has to match the plain capital.
const std::string kGreekTau = "\rΤ"_cp;
const std::string kLowerTau = "xτ"_cp;
const std::string kAccented = "ά"_cp;
const std::string kAlpha = "Α"_cp;

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuExitKeyTest,
    ::testing::Values(ExitCase{kGreekTau.c_str(), kLowerTau.c_str(), Cp737Char("Τ")},
                      ExitCase{"\rT", "xat", 'T'},
                      ExitCase{kAlpha.c_str(), kAccented.c_str(), Cp737Char("Α")},
                      ExitCase{"\r", "q1 \r", '\r'}));

TEST_F(MenuTest, EscOutsideTheExitKeysSetsTheFlagAndTheMenuGoesOn) {
  const MenuLayout layout{1, 3, 5, 1, 1, 4};
  int choice = 1;
  // Esc is not among this call's exit keys, so Down and Enter are still read and the choice goes
  // from 1 to 2.
  keys_.Type("\x1b").Press(kDown).Type("\r");
  EXPECT_EQ(Menu(ui_, layout, "\r", choice), '\r');
  EXPECT_EQ(choice, 2);
  EXPECT_TRUE(ui_.QuitFlag());
}

class VerticalMenuTest : public MenuTest {
 protected:
  // The interior spans columns 19 to 61 and rows 18 to 21; its four rows make four items.
  void OpenParameters() {
    UseNormalAttr(ui_);
    window_ = OpenWindow(ui_, 18, 17, 43, 4, DoubleFrame, "Παράμετροι"_cp);
    console_.ClearWindow();
  }
  // A member, so that the window object outlives OpenParameters and lasts until the test ends.
  PopupWindow window_;
};

TEST_F(VerticalMenuTest, EscEndsItWithTheFlagSet) {
  OpenParameters();
  int choice = 1;
  keys_.Press(kDown).Type("\x1b");
  VerticalMenu(ui_, choice, 10);
  EXPECT_TRUE(ui_.QuitFlag());
  EXPECT_EQ(choice, 2);
}

TEST_F(VerticalMenuTest, EnterEndsItWithTheFlagClear) {
  OpenParameters();
  // Set beforehand, so the test fails if Enter merely leaves the flag alone.
  ui_.SetQuitFlag(true);
  int choice = 4;
  keys_.Press(kDown).Press(kDown).Type("\r");
  VerticalMenu(ui_, choice, 10);
  EXPECT_FALSE(ui_.QuitFlag());
  EXPECT_EQ(choice, 2) << "four rows: Down on 4 wraps to 1";
  EXPECT_EQ(RowAttrs(Screen(), 19, 18, 29),
            (std::vector<std::uint8_t>{kNormal, kHighlight, kHighlight, kHighlight, kHighlight,
                                       kHighlight, kHighlight, kHighlight, kHighlight, kHighlight,
                                       kHighlight, kNormal}));
  EXPECT_EQ(AttrAt(19, 18), kNormal);
  EXPECT_EQ(AttrAt(19, 21), kNormal);
}

TEST_F(VerticalMenuTest, OtherKeysAreIgnored) {
  OpenParameters();
  int choice = 3;
  keys_.Type("1aΖ "_cp).Press(keys::kPgUp).Type("\r");
  VerticalMenu(ui_, choice, 10);
  EXPECT_EQ(choice, 3);
  EXPECT_TRUE(keys_.Sounds().empty());
}

TEST_F(UiTest, PaintAttrChangesOnlyAttributesAndRunsOnToTheNextRow) {
  FillScreenWithPattern();
  const ScreenBuffer before = Screen();
  // Four cells from column 79 are columns 79 and 80 of row 1, then 1 and 2 of row 2.
  PaintAttr(ui_, 79, 1, 4, 0x70);
  EXPECT_EQ(RowAttrs(Screen(), 1, 78, 80),
            (std::vector<std::uint8_t>{CellAt(before, 78, 1).attr, 0x70, 0x70}));
  EXPECT_EQ(RowAttrs(Screen(), 2, 1, 3),
            (std::vector<std::uint8_t>{0x70, 0x70, CellAt(before, 3, 2).attr}));
  EXPECT_EQ(RowText(Screen(), 1), RowText(before, 1));
  EXPECT_EQ(RowText(Screen(), 2), RowText(before, 2));
}

TEST_F(UiTest, PaintAttrDropsWhatLiesBeyondTheScreen) {
  const ScreenBuffer before = Screen();
  // Two of the ten cells fit on the last row; the other eight must not wrap to the top.
  PaintAttr(ui_, 79, 25, 10, 0x70);
  EXPECT_EQ(RowAttrs(Screen(), 25, 79, 80), std::vector<std::uint8_t>(2, 0x70));
  PaintAttr(ui_, 1, 0, 5, 0x70);
  PaintAttr(ui_, 1, 30, 5, 0x70);
  EXPECT_EQ(RowAttrs(Screen(), 1, 1, 80), RowAttrs(before, 1, 1, 80));
}

}  // namespace
}  // namespace payroll
