/*
 * Checks the window and frame drawing calls by reading characters, attributes, window bounds and
 * cursor back from a scripted console. Each test sets up its console state, draws, then compares
 * the result with literal expectations. Positions passed in and read through Row and AttrAt count
 * from 1 on the screen, while WindowRect holds bounds counted from 0, so the same edge appears one
 * lower there. Windows are closed innermost first, because a close puts back the cells saved when
 * that window opened.
 */
#include "ui/windows.h"

#include "core/cp737.h"
#include "ui/cells.h"
#include "ui_fixture.h"

namespace payroll {
namespace {

using namespace payroll::literals;

// Needed at namespace scope because the PanelCase values further down are built outside the
// fixture, where its protected constants cannot be reached. Inside a test body the fixture's own
// kNormal hides this one, with the same value.
constexpr std::uint8_t kNormal = kColourAdapterScheme.NormalAttr;
constexpr std::uint8_t kTitle = kColourAdapterScheme.TitleAttr;
constexpr std::uint8_t kAlert = kColourAdapterScheme.AlertAttr;

TEST_F(UiTest, ParametersWindowGeometry) {
  console_.SetTextAttr(0x1B);
  const PopupWindow window = OpenWindow(ui_, 18, 17, 43, 4, DoubleFrame, "Παράμετροι"_cp);
  // The frame adds one cell on each side of the 43 by 4 interior, so 45 * 6 cells of 2 bytes are
  // kept: 540.
  EXPECT_EQ(window.cells.size(), 540u);
  EXPECT_EQ(Row(17, 18, 34), "╔" + Repeat("═", 16));
  EXPECT_EQ(Row(17, 45, 62), Repeat("═", 17) + "╗");
  // The ten letters are centred in the 45 columns: (45 - 10) div 2 + 1 = 18, the frame's 18th
  // column, which is screen column 35. The odd column left over goes to the right, hence 16 bars
  // before the title and 17 after it.
  EXPECT_EQ(Row(17, 35, 44), "Παράμετροι");
  EXPECT_EQ(AttrAt(34, 17), kNormal);
  EXPECT_EQ(AttrAt(35, 17), kTitle);
  EXPECT_EQ(AttrAt(44, 17), kTitle);
  EXPECT_EQ(AttrAt(45, 17), kNormal);
  for (int y = 18; y <= 21; ++y) {
    EXPECT_EQ(Row(y, 18, 18), "║") << y;
    EXPECT_EQ(Row(y, 62, 62), "║") << y;
    EXPECT_EQ(AttrAt(62, y), kNormal);
  }
  EXPECT_EQ(Row(22, 18, 19), "╚═");
  EXPECT_EQ(Row(22, 61, 62), "═╝");
  EXPECT_EQ(Row(17, 17, 17), " ") << "nothing left of the frame";
  EXPECT_EQ(Row(23, 18, 18), " ") << "nothing below the frame";
  // The interior covers columns 19 to 61 and rows 18 to 21, counted here from 0.
  EXPECT_EQ(console_.Window(), (WindowRect{18, 17, 60, 20}));
  EXPECT_EQ(WindowCellBytes(ui_), 43 * 4 * 2);
}

TEST_F(UiTest, OpeningAndClosingAWindowRestoresEverything) {
  FillScreenWithPattern();
  // A window smaller than the screen, a cursor off its corner and an unusual attribute make a
  // value that was merely reset differ from one that was restored.
  console_.SetWindow(5, 3, 70, 23);
  console_.GotoXY(7, 4);
  console_.SetTextAttr(0x4E);
  const ScreenBuffer screenBefore = Screen();

  PopupWindow window = OpenWindow(ui_, 18, 17, 43, 4, DoubleFrame, "Παράμετροι"_cp);
  // Changes the interior and moves the cursor, so that the close has more to undo than the frame.
  console_.ClearWindow();
  console_.Write("inside");
  CloseWindow(ui_, std::move(window));

  EXPECT_EQ(Screen(), screenBefore);
  EXPECT_EQ(console_.Window(), (WindowRect{4, 2, 69, 22}));
  EXPECT_EQ(console_.WhereX(), 7);
  EXPECT_EQ(console_.WhereY(), 4);
  EXPECT_EQ(console_.TextAttr(), 0x4E);
}

TEST_F(UiTest, NestedWindowsCloseInReverseOrder) {
  FillScreenWithPattern();
  const ScreenBuffer before = Screen();
  PopupWindow outer = OpenWindow(ui_, 5, 5, 40, 10, SingleFrame, "outer");
  const ScreenBuffer withOuter = Screen();
  // The inner frame spans columns 20 to 51 and crosses the outer one's right edge at column 46, so
  // its saved cells include part of the outer frame. Closing the outer window first would let the
  // inner close paint that part back.
  PopupWindow inner = OpenWindow(ui_, 20, 8, 30, 5, DoubleFrame, "inner");
  CloseWindow(ui_, std::move(inner));
  EXPECT_EQ(Screen(), withOuter);
  EXPECT_EQ(console_.Window(), (WindowRect{5, 5, 44, 14}));
  CloseWindow(ui_, std::move(outer));
  EXPECT_EQ(Screen(), before);
}

TEST_F(UiTest, OpenWindowClearsInTheCallersAttributeAndLeavesTheCursorOnTheCorner) {
  console_.SetTextAttr(0x4E);
  OpenWindow(ui_, 10, 5, 6, 2, SingleFrame, "");
  EXPECT_EQ(Row(6, 11, 16), "      ");
  EXPECT_EQ(AttrAt(11, 6), 0x4E);
  EXPECT_EQ(Row(5, 10, 17), "┌──────┐");
  EXPECT_EQ(Row(8, 10, 17), "└──────┘");
  // The cursor stays on screen cell (10, 5) while the interior begins at (11, 6), so the
  // window-relative position is 0, a value outside the usual range from 1.
  EXPECT_EQ(console_.WhereX(), 0) << "the frame's corner lies left of the interior";
  EXPECT_EQ(console_.WhereY(), 0);
}

struct TitleCase {
  int width;  // of the framed window
  std::size_t titleLength;
  const char* shown;  // what the top edge holds from column 1
};

class TitleCutTest : public UiTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleCutTest, FitsTheTopEdge) {
  const TitleCase& c = GetParam();
  std::string title;
  for (std::size_t i = 0; i < c.titleLength; ++i) title += static_cast<char>('a' + i % 26);
  // FrameWindow draws on the border cells of the current window, so the window's width is the
  // frame's width.
  console_.SetWindow(1, 1, c.width, 5);
  FrameWindow(ui_, title, SingleFrame, kTitle, kNormal);
  EXPECT_EQ(Row(1, 1, c.width), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleCutTest,
    ::testing::Values(
        // 70 characters: cut to 63, starting at (80 - 63) div 2 + 1 = 9.
        TitleCase{
            80, 70,
            "┌───────abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijk────────┐"},
        // Narrower than the title + 2: cut to width - 2, starting at column 2.
        TitleCase{8, 10, "┌abcdef┐"}, TitleCase{10, 3, "┌──abc───┐"},
        TitleCase{10, 0, "┌────────┐"}));

// The cursor keeps its screen cell, column 12 and row 6. Its relative position drops from (3, 2)
// to (2, 1) because the window's corner moves in by one, and UnframeWindow moves the bounds out
// again.
TEST_F(UiTest, FrameWindowShrinksTheWindowButNotTheCursor) {
  console_.SetWindow(10, 5, 30, 9);
  console_.GotoXY(3, 2);
  FrameWindow(ui_, "t", DoubleFrame, kTitle, kNormal);
  EXPECT_EQ(console_.Window(), (WindowRect{10, 5, 28, 7}));
  EXPECT_EQ(console_.WhereX(), 2);
  EXPECT_EQ(console_.WhereY(), 1);
  UnframeWindow(ui_);
  EXPECT_EQ(console_.Window(), (WindowRect{9, 4, 29, 8}));
}

struct PanelCase {
  PanelStyle style;
  const char* topLeft;
  std::uint8_t interiorAttr;
};

class FramedPanelTest : public UiTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(FramedPanelTest, FrameInNormalColoursInteriorInTheStylesColours) {
  const PanelCase& c = GetParam();
  // The coordinates name the interior, here one row of 21 columns, and the frame lies around it on
  // columns 29 and 51 and rows 19 and 21. Even the alert styles keep the frame in the normal
  // colours.
  FramedPanel(ui_, 30, 20, 50, 20, c.style);
  EXPECT_EQ(Row(19, 29, 29), c.topLeft);
  EXPECT_EQ(AttrAt(29, 19), kNormal);
  EXPECT_EQ(AttrAt(51, 21), kNormal);
  EXPECT_EQ(AttrAt(30, 20), c.interiorAttr);
  EXPECT_EQ(AttrAt(50, 20), c.interiorAttr);
  EXPECT_EQ(console_.TextAttr(), c.interiorAttr);
  EXPECT_EQ(console_.Window(), (WindowRect{29, 19, 49, 19}));
  EXPECT_EQ(console_.WhereX(), 1);
}

INSTANTIATE_TEST_SUITE_P(Styles, FramedPanelTest,
                         ::testing::Values(PanelCase{PanelStyle::kSingle, "┌", kNormal},
                                           PanelCase{PanelStyle::kDouble, "╔", kNormal},
                                           PanelCase{PanelStyle::kAlertSingle, "┌", kAlert},
                                           PanelCase{PanelStyle::kAlertDouble, "╔", kAlert}));

TEST_F(UiTest, DrawBoxUsesScreenCoordinatesAndLeavesTheConsoleAsItWas) {
  // A one-row window far from the box shows that DrawBox neither clips to the current window nor
  // counts from it.
  console_.SetWindow(1, 24, 80, 24);
  console_.GotoXY(5, 1);
  console_.SetTextAttr(0x07);
  DrawBox(ui_, 28, 11, 51, 16, DoubleFrame);
  EXPECT_EQ(Row(11, 28, 30), "╔══");
  EXPECT_EQ(Row(16, 49, 51), "══╝");
  EXPECT_EQ(Row(13, 28, 28), "║");
  EXPECT_EQ(Row(13, 29, 50), std::string(22, ' ')) << "the interior is not touched";
  EXPECT_EQ(AttrAt(51, 16), 0x07);
  EXPECT_EQ(console_.Window(), (WindowRect{0, 23, 79, 23}));
  EXPECT_EQ(console_.WhereX(), 5);
  EXPECT_EQ(console_.TextAttr(), 0x07);
}

TEST_F(UiTest, ScreenStateHoldsWindowCursorAndAttribute) {
  console_.SetWindow(10, 5, 30, 9);
  console_.GotoXY(3, 2);
  console_.SetTextAttr(0x4E);
  const ScreenState state = SaveScreenState(ui_);
  // The first four numbers are window bounds counted from 0, then comes the cursor counted from 1
  // within that window, then the attribute.
  EXPECT_EQ(state, (ScreenState{9, 4, 29, 8, 3, 2, 0x4E}));
  console_.SetWindow(1, 1, 80, 25);
  console_.SetTextAttr(0x07);
  RestoreScreenState(ui_, state);
  EXPECT_EQ(SaveScreenState(ui_), state);
}

}  // namespace
}  // namespace payroll
