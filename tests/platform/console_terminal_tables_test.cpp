#include <curses.h>
#include <gtest/gtest.h>

#include <set>

#include "core/cp737.h"
#include "platform/terminal_colours.h"
#include "platform/terminal_keys.h"

namespace payroll::terminal {
namespace {

struct CursesKeyCase {
  int code;
  Key key;
};

class CursesKeyTest : public ::testing::TestWithParam<CursesKeyCase> {};

TEST_P(CursesKeyTest, BecomesThePcKey) {
  EXPECT_EQ(KeyFromCursesCode(GetParam().code), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, CursesKeyTest,
    ::testing::Values(
        CursesKeyCase{KEY_UP, Key::Extended(0x48)}, CursesKeyCase{KEY_DOWN, Key::Extended(0x50)},
        CursesKeyCase{KEY_LEFT, Key::Extended(0x4B)}, CursesKeyCase{KEY_RIGHT, Key::Extended(0x4D)},
        CursesKeyCase{KEY_HOME, Key::Extended(0x47)}, CursesKeyCase{KEY_END, Key::Extended(0x4F)},
        CursesKeyCase{KEY_PPAGE, Key::Extended(0x49)},
        CursesKeyCase{KEY_NPAGE, Key::Extended(0x51)}, CursesKeyCase{KEY_IC, Key::Extended(0x52)},
        CursesKeyCase{KEY_DC, Key::Extended(0x53)}, CursesKeyCase{KEY_F(1), Key::Extended(0x3B)},
        CursesKeyCase{KEY_F(10), Key::Extended(0x44)}, CursesKeyCase{KEY_BACKSPACE, Key::Char(8)},
        CursesKeyCase{KEY_ENTER, Key::Char(13)}));

TEST(CursesKeyTest, UnknownFunctionKeysGiveNothing) {
  EXPECT_EQ(KeyFromCursesCode(KEY_F(11)), std::nullopt);
  EXPECT_EQ(KeyFromCursesCode(KEY_MOUSE), std::nullopt);
}

struct CharacterCase {
  char32_t ch;
  std::optional<Key> key;
};

class TypedCharacterTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(TypedCharacterTest, BecomesItsKey) {
  EXPECT_EQ(KeyFromCharacter(GetParam().ch), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, TypedCharacterTest,
    ::testing::Values(CharacterCase{U'a', Key::Char('a')},
                      CharacterCase{U'λ', Key::Char(Cp737Char("λ"))},
                      CharacterCase{U'Ω', Key::Char(Cp737Char("Ω"))},
                      CharacterCase{U'ς', Key::Char(Cp737Char("ς"))},
                      CharacterCase{U'ώ', Key::Char(Cp737Char("ώ"))},
                      CharacterCase{U'\r', Key::Char(13)}, CharacterCase{U'\n', Key::Char(13)},
                      CharacterCase{U'\x7F', Key::Char(8)}, CharacterCase{U'\x1B', Key::Char(27)},
                      CharacterCase{U'\x03', Key::Break()}, CharacterCase{U'\0', std::nullopt},
                      CharacterCase{U'é', std::nullopt}, CharacterCase{U'€', std::nullopt}));

TEST(ExtraKeySequencesTest, CoverHomeEndAndTheFirstFunctionKeys) {
  std::set<int> codes;
  for (const auto& [sequence, code] : ExtraKeySequences()) {
    EXPECT_EQ(sequence[0], '\x1b');
    codes.insert(code);
  }
  EXPECT_EQ(codes, (std::set<int>{KEY_HOME, KEY_END, KEY_F(1), KEY_F(2), KEY_F(3), KEY_F(4)}));
}

struct DepthCase {
  bool hasColours;
  int colours;
  int pairs;
  ColourDepth depth;
};

class ColourDepthTest : public ::testing::TestWithParam<DepthCase> {};

TEST_P(ColourDepthTest, FollowsWhatTheTerminalOffers) {
  const DepthCase& c = GetParam();
  EXPECT_EQ(DepthFor(c.hasColours, c.colours, c.pairs), c.depth);
}

INSTANTIATE_TEST_SUITE_P(Terminals, ColourDepthTest,
                         ::testing::Values(DepthCase{true, 256, 65536, ColourDepth::kSixteen},
                                           DepthCase{true, 16, 128, ColourDepth::kSixteen},
                                           DepthCase{true, 16, 64, ColourDepth::kEight},
                                           DepthCase{true, 8, 64, ColourDepth::kEight},
                                           DepthCase{true, 8, 32, ColourDepth::kNone},
                                           DepthCase{false, 256, 65536, ColourDepth::kNone}));

TEST(NoColorTest, AnyNonEmptyValueAsksForNoColours) {
  EXPECT_FALSE(NoColorRequested(nullptr));
  EXPECT_FALSE(NoColorRequested(""));
  EXPECT_TRUE(NoColorRequested("1"));
  EXPECT_TRUE(NoColorRequested("no"));
}

constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Every attribute (blink aside) has a pair of its own, and the pair shows its colours.
TEST(ColourPairTest, EveryAttributeHasAPairOfItsColours) {
  for (const ColourDepth depth : {ColourDepth::kEight, ColourDepth::kSixteen}) {
    const int foregrounds = depth == ColourDepth::kSixteen ? 16 : 8;
    std::set<int> pairs;
    for (int attr = 0; attr < 0x80; ++attr) {
      if ((attr & 0x0F) >= foregrounds) continue;
      const CellStyle style = StyleOf(static_cast<std::uint8_t>(attr), depth);
      ASSERT_GE(style.pair, 0);
      ASSERT_LT(style.pair, PairCount(depth));
      pairs.insert(style.pair);
      if (style.pair == 0) {
        EXPECT_EQ(attr, 0x07) << "pair 0 is the default, light grey on black";
        continue;
      }
      const short bright = (attr & 0x08) ? 8 : 0;
      const PairColours colours = ColoursOfPair(style.pair, depth);
      EXPECT_EQ(colours.foreground, kPcToCurses[attr & 0x07] + bright) << attr;
      EXPECT_EQ(colours.background, kPcToCurses[(attr >> 4) & 0x07]) << attr;
    }
    EXPECT_EQ(static_cast<int>(pairs.size()), PairCount(depth));
  }
}

struct StyleCase {
  std::uint8_t attr;
  ColourDepth depth;
  bool bold;
  bool blink;
  bool reverse;
};

class CellStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(CellStyleTest, VideoAttributesStandInForWhatColoursCannotShow) {
  const StyleCase& c = GetParam();
  const CellStyle style = StyleOf(c.attr, c.depth);
  EXPECT_EQ(style.bold, c.bold);
  EXPECT_EQ(style.blink, c.blink);
  EXPECT_EQ(style.reverse, c.reverse);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, CellStyleTest,
    ::testing::Values(StyleCase{0x1B, ColourDepth::kSixteen, false, false, false},
                      StyleCase{0xCF, ColourDepth::kSixteen, false, true, false},
                      StyleCase{0x1E, ColourDepth::kEight, true, false, false},
                      StyleCase{0x30, ColourDepth::kEight, false, false, false},
                      StyleCase{0x07, ColourDepth::kNone, false, false, false},
                      StyleCase{0x70, ColourDepth::kNone, false, false, true},
                      StyleCase{0x0F, ColourDepth::kNone, true, false, false},
                      StyleCase{0xCF, ColourDepth::kNone, true, true, true}));

TEST(CellStyleTest, WithoutColoursEveryCellUsesTheDefaultPair) {
  EXPECT_EQ(StyleOf(0x1B, ColourDepth::kNone).pair, 0);
  EXPECT_EQ(PairCount(ColourDepth::kNone), 1);
}

}  // namespace
}  // namespace payroll::terminal
