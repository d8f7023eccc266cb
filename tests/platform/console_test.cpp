/*
 * Drives a Console over a HeadlessBackend and reads the effect back from the screen cells, the
 * cursor and what the backend recorded. SetWindow, GotoXY, WhereX and WhereY count from 1, the
 * cursor calls relative to the window, while WindowRect and CursorView count from 0 on the whole
 * screen. Writing changes the console's own cells, and the backend gets to see them when a key is
 * read. Keys must be scripted in the backend before ReadKey is called.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/headless.h"

namespace payroll {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Every cell a '#' in 0x4E, so that untouched cells stand out.
  void FillScreenWithMarks() {
    // Goes straight to the cells, so the cursor, the window and the text attribute stay as they
    // were.
    for (Cell& cell : console_.Screen().cells) cell = {'#', 0x4E};
  }
  std::string Row(int y, int x1, int x2) { return RowText(console_.Screen(), y, x1, x2); }

  HeadlessBackend backend_;
  // Declared after backend_, which must exist before the console is built on it and must outlive
  // it.
  Console console_{backend_};
};

struct Corners {
  int x1, y1, x2, y2;
};

class RefusedWindowTest : public ConsoleTest, public ::testing::WithParamInterface<Corners> {};

TEST_P(RefusedWindowTest, KeepsWindowAndCursor) {
  ASSERT_TRUE(console_.SetWindow(10, 5, 30, 9));
  console_.GotoXY(3, 2);
  const Corners c = GetParam();
  EXPECT_FALSE(console_.SetWindow(c.x1, c.y1, c.x2, c.y2));
  // The rectangle counts from 0, so the accepted window 10, 5, 30, 9 reads back as 9, 4, 29, 8.
  EXPECT_EQ(console_.Window(), (WindowRect{9, 4, 29, 8}));
  EXPECT_EQ(console_.WhereX(), 3);
  EXPECT_EQ(console_.WhereY(), 2);
}

// The screen is 80 by 25. The first four cases lie one column or row outside it, and the last two
// end one before they start.
INSTANTIATE_TEST_SUITE_P(OffScreenOrReversed, RefusedWindowTest,
                         ::testing::Values(Corners{0, 1, 80, 25}, Corners{1, 0, 80, 25},
                                           Corners{1, 1, 81, 25}, Corners{1, 1, 80, 26},
                                           Corners{20, 5, 19, 9}, Corners{1, 9, 80, 8}));

TEST_F(ConsoleTest, SettingAWindowMovesTheCursorToItsCorner) {
  // This position would lie outside the new window, which is 21 columns by 5 rows.
  console_.GotoXY(40, 12);
  ASSERT_TRUE(console_.SetWindow(10, 5, 30, 9));
  EXPECT_EQ(console_.WhereX(), 1);
  EXPECT_EQ(console_.WhereY(), 1);
  console_.Write("A");
  EXPECT_EQ(CellAt(console_.Screen(), 10, 5).ch, 'A');
}

TEST_F(ConsoleTest, CursorOutsideTheWindowIsIgnored) {
  console_.SetWindow(10, 5, 30, 9);
  console_.GotoXY(4, 3);
  // Columns 1 to 21 and rows 1 to 5 are inside, so each of these misses by one. The cursor stays
  // put and is not moved to the nearest edge.
  for (const auto& [x, y] : {std::pair{0, 1}, {22, 1}, {1, 0}, {1, 6}}) {
    console_.GotoXY(x, y);
    EXPECT_EQ(console_.WhereX(), 4) << x << "," << y;
    EXPECT_EQ(console_.WhereY(), 3) << x << "," << y;
  }
}

TEST_F(ConsoleTest, ChangingOnlyTheBoundsKeepsTheCursorOnItsCell) {
  console_.SetWindow(10, 5, 30, 9);
  // The new corner is one cell right of and below the cursor, which stays at 9, 4 on the screen.
  // Relative to the window that is 9 - 10 + 1 = 0, so the position can read as 0 after this call.
  console_.SetWindowBounds({10, 5, 28, 7});
  EXPECT_EQ(console_.WhereX(), 0);
  EXPECT_EQ(console_.WhereY(), 0);
}

TEST_F(ConsoleTest, WriteWrapsAtTheRightEdgeAndScrollsAtTheBottom) {
  FillScreenWithMarks();
  console_.SetWindow(11, 6, 15, 7);
  console_.SetTextAttr(0x1B);
  // The window holds two rows of five. The j fills the last cell and scrolls fghij up over abcde,
  // then kl starts the blank row and leaves the cursor in column 3.
  console_.Write("abcdefghijkl");
  EXPECT_EQ(Row(6, 10, 16), "#fghij#");
  EXPECT_EQ(Row(7, 10, 16), "#kl   #");
  EXPECT_EQ(Row(5, 10, 16), "#######");
  EXPECT_EQ(Row(8, 10, 16), "#######");
  EXPECT_EQ(CellAt(console_.Screen(), 13, 7).attr, 0x1B)
      << "the entering line is blank in the text attribute";
  EXPECT_EQ(console_.WhereX(), 3);
  EXPECT_EQ(console_.WhereY(), 2);
}

TEST_F(ConsoleTest, WritingTheLastCellOfTheWindowScrollsIt) {
  console_.SetWindow(1, 1, 3, 1);
  // The scroll comes with the last cell itself and does not wait for another character, so in a
  // window of one row the text is gone at once.
  console_.Write("xyz");
  EXPECT_EQ(Row(1, 1, 3), "   ");
}

struct ControlCase {
  const char* text;
  const char* row;  // columns 1-6 of the first window row
  int cursorX;
  int cursorY;
};

class ControlCharacterTest : public ConsoleTest,
                             public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlCharacterTest, MovesTheCursorAsATextConsoleDoes) {
  console_.SetWindow(1, 1, 20, 3);
  console_.Write(GetParam().text);
  EXPECT_EQ(Row(1, 1, 6), GetParam().row);
  EXPECT_EQ(console_.WhereX(), GetParam().cursorX);
  EXPECT_EQ(console_.WhereY(), GetParam().cursorY);
}

// Backspace moves without erasing and stops at column 1: after abc, two of them put X over the b.
// A line feed keeps the column, so the c of "ab\nc" lands in column 3 of row 2, and only a
// carriage return goes back to column 1. Bytes such as 0x11 are drawn as symbols.
INSTANTIATE_TEST_SUITE_P(Bytes, ControlCharacterTest,
                         ::testing::Values(ControlCase{"abc\rX", "Xbc   ", 2, 1},
                                           ControlCase{"abc\b\bX", "aXc   ", 3, 1},
                                           ControlCase{"\bX", "X     ", 2, 1},
                                           ControlCase{"ab\nc", "ab    ", 4, 2},
                                           ControlCase{"ab\r\nc", "ab    ", 2, 2},
                                           ControlCase{"\x11\x18\x19", "◄↑↓   ", 4, 1}));

TEST_F(ConsoleTest, BellSoundsAndTakesNoCell) {
  console_.Write("a\ab");
  EXPECT_EQ(Row(1, 1, 3), "ab ");
  // The bell reaches the backend as a sound, and the b follows the a directly.
  EXPECT_EQ(backend_.Sounds().size(), 1u);
}

TEST_F(ConsoleTest, ClearToEndOfLineStopsAtTheWindowEdge) {
  FillScreenWithMarks();
  console_.SetWindow(11, 6, 15, 7);
  console_.SetTextAttr(0x30);
  console_.GotoXY(3, 2);
  // Clears from the cursor, screen column 13, to the window's edge at 15, in the current
  // attribute. The mark in column 16 lies outside and stays.
  console_.ClearToEndOfLine();
  EXPECT_EQ(Row(7, 10, 16), "###   #");
  EXPECT_EQ(CellAt(console_.Screen(), 13, 7).attr, 0x30);
  EXPECT_EQ(console_.WhereX(), 3);
}

TEST_F(ConsoleTest, InsertAndDeleteLineMoveOnlyTheWindowRows) {
  FillScreenWithMarks();
  console_.SetWindow(11, 6, 13, 8);
  console_.Write("aaabbbccc");  // the last cell scrolls: rows bbb, ccc, blank
  console_.GotoXY(1, 1);
  // The rows from the cursor down move by one and the last is lost, here the blank one, which
  // leaves blank, bbb, ccc.
  console_.InsertLine();
  EXPECT_EQ(RectText(console_.Screen(), 10, 6, 14, 8),
            (std::vector<std::string>{"#   #", "#bbb#", "#ccc#"}));
  // Column 2 shows that the whole row goes, not just the part from the cursor on. ccc then moves
  // up and a blank row enters at the bottom of the window.
  console_.GotoXY(2, 2);
  console_.DeleteLine();
  EXPECT_EQ(RectText(console_.Screen(), 10, 5, 14, 9),
            (std::vector<std::string>{"#####", "#   #", "#ccc#", "#   #", "#####"}));
}

TEST_F(ConsoleTest, KeysArriveWholeInTheOrderTheyWerePressed) {
  backend_.Type("a").Press(keys::kHome).Type("\x98");
  EXPECT_EQ(console_.ReadKey(), Key::Char('a'));
  // Home comes back from one call as one key, not as a zero followed by a scan code.
  EXPECT_EQ(console_.ReadKey(), keys::kHome);
  EXPECT_TRUE(console_.KeyPressed());
  EXPECT_EQ(console_.ReadKey(), Key::Char('\x98'));
  EXPECT_FALSE(console_.KeyPressed());
}

TEST_F(ConsoleTest, CtrlBreakStopsTheProgramWithCode255) {
  backend_.Press(Key::Break());
  try {
    console_.ReadKey();
    FAIL() << "no stop";
  } catch (const StopProgram& stop) {
    EXPECT_EQ(stop.Code(), 255);
  }
}

TEST_F(ConsoleTest, RunningOutOfScriptedKeysEndsTheTest) {
  // An empty script throws instead of waiting, so a test that asks for too many keys ends and does
  // not hang.
  EXPECT_THROW(console_.ReadKey(), KeysExhausted);
}

TEST_F(ConsoleTest, TheScreenIsShownBeforeAKeyIsAwaited) {
  backend_.Type("k");
  console_.SetWindow(5, 5, 20, 10);
  console_.Write("shown");
  console_.SetCursorShape(0x2020);
  // Reading the key is what hands the screen to the backend; the calls above do not ask for it to
  // be shown.
  console_.ReadKey();
  EXPECT_EQ(RowText(backend_.Presented(), 5, 5, 9), "shown");
  // Five letters from column 5 leave the cursor in column 10 of row 5, which is 9, 4 when counted
  // from 0.
  EXPECT_EQ(backend_.PresentedCursor(), (CursorView{9, 4, false}));
}

}  // namespace
}  // namespace payroll
