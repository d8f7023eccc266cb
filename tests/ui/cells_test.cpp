/*
 * Checks direct screen output and the fixed screen regions on a console that the fixture keeps in
 * memory. Drawing calls take positions relative to the current window, counted from 1, while the
 * row helpers read the whole screen, so the tests translate between the two. Windows are set
 * before drawing because they decide both the origin and the clipping.
 */
#include "ui/cells.h"

#include "ui/regions.h"
#include "ui_fixture.h"

namespace payroll {
namespace {

struct PutCase {
  int x;
  int y;
  const char* text;
  const char* row;  // columns 10-21 of the window row y (or of row 6 when y is outside)
};

class ClippedOutputTest : public UiTest, public ::testing::WithParamInterface<PutCase> {};

// Window columns 11-20, rows 6-8; the pattern around it must survive.
TEST_P(ClippedOutputTest, StaysInsideTheWindowRow) {
  // SetWindow also homes the cursor, which is why the last check of this test expects column 1.
  console_.SetWindow(11, 6, 20, 8);
  for (Cell& cell : console_.Screen().cells) cell = {'#', 0x4E};
  const ScreenBuffer before = Screen();
  const PutCase& c = GetParam();
  PutText(ui_, c.x, c.y, c.text);
  // Window row 1 is screen row 6, hence 5 + y. For a y outside the window nothing may change, so
  // row 6 stands in and the loop compares the other rows with the copy taken before the call.
  const int row = (c.y >= 1 && c.y <= 3) ? 5 + c.y : 6;
  EXPECT_EQ(Row(row, 10, 21), c.row);
  for (int y = 1; y <= kScreenRows; ++y) {
    if (y == row) continue;
    EXPECT_EQ(RowText(Screen(), y), RowText(before, y)) << "row " << y;
  }
  EXPECT_EQ(console_.WhereX(), 1) << "direct output leaves the cursor";
}

// Window column 8 is screen column 18, so three of the six letters fit before the edge at 20. A
// start left of the window draws nothing at all: x = 0 does not show the "bc" that would lie
// inside.
INSTANTIATE_TEST_SUITE_P(
    Places, ClippedOutputTest,
    ::testing::Values(PutCase{1, 1, "abc", "#abc########"}, PutCase{8, 2, "abcdef", "########abc#"},
                      PutCase{10, 3, "xy", "##########x#"}, PutCase{0, 1, "abc", "############"},
                      PutCase{11, 1, "abc", "############"}, PutCase{1, 0, "abc", "############"},
                      PutCase{1, 4, "abc", "############"}, PutCase{1, 1, "", "############"}));

TEST_F(UiTest, PutTextUsesTheCurrentAttributeAndPutTextAttrItsOwn) {
  console_.SetTextAttr(0x1E);
  PutText(ui_, 1, 1, "ab");
  PutTextAttr(ui_, 3, 1, "cd", 0xCF);
  EXPECT_EQ(Row(1, 1, 4), "abcd");
  EXPECT_EQ(RowAttrs(Screen(), 1, 1, 4), (std::vector<std::uint8_t>{0x1E, 0x1E, 0xCF, 0xCF}));
}

TEST_F(UiTest, PutTextWritesAtMost255Characters) {
  console_.SetWindow(1, 1, 80, 25);
  PutText(ui_, 1, 1, std::string(300, 'x'));
  EXPECT_EQ(Row(1, 1, 80), std::string(80, 'x'));
  EXPECT_EQ(Row(2, 1, 1), " ") << "no wrapping to the next row";
}

TEST_F(UiTest, FillCellsIsCutAtTheWindowEdge) {
  console_.SetWindow(11, 6, 20, 8);
  // Window column 7 is screen column 17, which leaves four cells up to the edge at 20 although
  // nine are asked for.
  FillCells(ui_, 7, 2, 9, '\xC4', 0x30);
  EXPECT_EQ(Row(7, 16, 21), " ──── ");
  EXPECT_EQ(AttrAt(20, 7), 0x30);
  EXPECT_EQ(Row(8, 11, 20), std::string(10, ' '));
}

TEST_F(UiTest, SavedCellsComeBackIntoTheWindow) {
  FillScreenWithPattern();
  const ScreenBuffer before = Screen();
  console_.SetWindow(5, 3, 9, 4);
  EXPECT_EQ(WindowHeight(ui_), 2);
  // Five columns by two rows, with a character byte and an attribute byte for each cell, make 20
  // bytes. The second row therefore starts at index 10.
  EXPECT_EQ(WindowCellBytes(ui_), 5 * 2 * 2);
  const std::vector<std::uint8_t> saved = SaveWindowCells(ui_);
  ASSERT_EQ(saved.size(), 20u);
  EXPECT_EQ(saved[0], static_cast<std::uint8_t>(CellAt(before, 5, 3).ch));
  EXPECT_EQ(saved[1], CellAt(before, 5, 3).attr);
  EXPECT_EQ(saved[10], static_cast<std::uint8_t>(CellAt(before, 5, 4).ch)) << "row by row";
  // Clearing first makes sure that the match below comes from the restore and not from cells that
  // never changed.
  console_.ClearWindow();
  RestoreWindowCells(ui_, saved);
  EXPECT_EQ(Screen(), before);
}

// window counts from 0 with inclusive edges, unlike the arguments of SetWindow, which count from
// 1: columns 10 to 30 are stored as 9 to 29.
struct RegionCase {
  void (*region)(Ui&);
  WindowRect window;
};

class FixedRegionTest : public UiTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(FixedRegionTest, SetsItsWindowInTheNormalColours) {
  // Starts from another attribute, so the region function itself has to switch to the normal one.
  console_.SetTextAttr(0x4E);
  GetParam().region(ui_);
  EXPECT_EQ(console_.Window(), GetParam().window);
  EXPECT_EQ(console_.TextAttr(), kNormal);
  EXPECT_EQ(console_.WhereX(), 1);
  EXPECT_EQ(console_.WhereY(), 1);
}

INSTANTIATE_TEST_SUITE_P(Regions, FixedRegionTest,
                         ::testing::Values(RegionCase{FullScreen, {0, 0, 79, 24}},
                                           RegionCase{WorkArea, {0, 1, 79, 23}},
                                           RegionCase{LowerArea, {0, 1, 79, 24}},
                                           RegionCase{ClearPromptLine, {0, 23, 79, 23}},
                                           RegionCase{ClearStatusLine, {0, 24, 79, 24}}));

TEST_F(UiTest, PromptLineClearsRow24AndPlacesTheCursor) {
  FillScreenWithPattern();
  const ScreenBuffer before = Screen();
  // The prompt line is a one-row window on screen row 24. Its neighbours must survive, as they
  // belong to the work area and the status line.
  PromptLine(ui_, 20);
  EXPECT_EQ(Row(24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(AttrAt(80, 24), kNormal);
  EXPECT_EQ(RowText(Screen(), 23), RowText(before, 23));
  EXPECT_EQ(RowText(Screen(), 25), RowText(before, 25));
  EXPECT_EQ(console_.WhereX(), 20);
}

TEST_F(UiTest, LowerPanelClearsRows6To25InTheCurrentAttribute) {
  FillScreenWithPattern();
  const ScreenBuffer before = Screen();
  // Unlike the fixed regions above, LowerPanel keeps the attribute it finds, so 0x07 must show up
  // in the cleared cells.
  console_.SetTextAttr(0x07);
  LowerPanel(ui_);
  EXPECT_EQ(RowText(Screen(), 5), RowText(before, 5));
  EXPECT_EQ(Row(6, 1, 80), std::string(80, ' '));
  EXPECT_EQ(AttrAt(80, 25), 0x07);
  EXPECT_EQ(console_.Window(), (WindowRect{0, 5, 79, 24}));
}

TEST_F(UiTest, SetWindowTakesTheGivenAttribute) {
  SetWindow(ui_, 10, 5, 30, 9, 0x4E);
  EXPECT_EQ(console_.Window(), (WindowRect{9, 4, 29, 8}));
  EXPECT_EQ(console_.TextAttr(), 0x4E);
}

}  // namespace
}  // namespace payroll
