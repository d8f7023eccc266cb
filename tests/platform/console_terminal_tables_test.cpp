/*
 * Checks the tables and small functions that translate between a curses terminal and the PC
 * keyboard and screen. On the input side, curses codes, typed characters and escape sequences all
 * become a Key, and what follows an Esc is read through a callback that the tests script. On the
 * output side, the terminal's colour and pair counts choose a ColourDepth, and a PC text attribute
 * then becomes a colour pair plus bold, blink or reverse. No curses screen is opened, as the tests
 * use only constants from its header.
 */
#include <curses.h>
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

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

// The expected keys are spelled out as scan codes, which pins the values themselves and not just
// the names in keys. Backspace and Enter are characters on a PC, so they become 8 and 13 and not
// extended keys.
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

// Keys beyond F10 and keys with Ctrl, Shift or Alt, as the xterm description names them.
TEST(CursesKeyTest, KeysThePcHasNoCodeForAreTheUnknownKey) {
  for (const int code : {KEY_F(11), KEY_F(12), KEY_F(17), KEY_SR, KEY_BEG, KEY_MOUSE})
    EXPECT_EQ(KeyFromCursesCode(code), keys::kUnknown) << code;
  // Curses numbers the keys of a description's extended names (Ctrl+Left kLFT5, Alt+Up kUP3,
  // Shift+F5 ...) from KEY_MAX + 1 on.
  for (int code = KEY_MAX + 1; code < KEY_MAX + 400; ++code)
    EXPECT_EQ(KeyFromCursesCode(code), keys::kUnknown) << code;
}

struct CharacterCase {
  char32_t ch;
  Key key;
};

class TypedCharacterTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(TypedCharacterTest, BecomesItsKey) {
  EXPECT_EQ(KeyFromCharacter(GetParam().ch), GetParam().key);
}

// Carriage return and line feed both count as Enter, and 0x7F, which many terminals send for
// Backspace, becomes 8. Characters that code page 737 lacks, such as é and €, give the unknown
// key.
INSTANTIATE_TEST_SUITE_P(
    Characters, TypedCharacterTest,
    ::testing::Values(CharacterCase{U'a', Key::Char('a')},
                      CharacterCase{U'λ', Key::Char(Cp737Char("λ"))},
                      CharacterCase{U'Ω', Key::Char(Cp737Char("Ω"))},
                      CharacterCase{U'ς', Key::Char(Cp737Char("ς"))},
                      CharacterCase{U'ώ', Key::Char(Cp737Char("ώ"))},
                      CharacterCase{U'\r', Key::Char(13)}, CharacterCase{U'\n', Key::Char(13)},
                      CharacterCase{U'\x7F', Key::Char(8)}, CharacterCase{U'\x1B', Key::Char(27)},
                      CharacterCase{U'\x03', Key::Break()}, CharacterCase{U'\0', keys::kUnknown},
                      CharacterCase{U'é', keys::kUnknown}, CharacterCase{U'€', keys::kUnknown}));

TEST(CursesInputTest, BytesThatAreNotACharacterAreTheUnknownKey) {
  using Kind = CursesInput::Kind;
  EXPECT_EQ(KeyFromInput({Kind::kNotACharacter}), keys::kUnknown);
  EXPECT_EQ(KeyFromInput({Kind::kCharacter, U'λ'}), Key::Char(Cp737Char("λ")));
  // The kind decides how the value is read. Taken as a character, the number of KEY_UP would be an
  // ordinary letter.
  EXPECT_EQ(KeyFromInput({Kind::kFunctionKey, KEY_UP}), keys::kUp);
}

// The key each sequence stands for, as curses reports it once the sequences are defined.
Key KeyOfSequence(std::string_view wanted) {
  // An entry's position in the table gives its code, so the search needs the index. The code then
  // takes the same way through KeyFromCursesCode as one reported by curses.
  const auto sequences = KeySequences();
  for (std::size_t i = 0; i < sequences.size(); ++i)
    if (sequences[i].sequence == wanted) return KeyFromCursesCode(KeySequenceCode(i));
  // No case expects the unknown key, so a sequence missing from the table fails its test.
  return keys::kUnknown;
}

struct SequenceCase {
  const char* sequence;
  Key key;
};

class KeySequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequenceTest, IsDefinedAsItsKey) {
  EXPECT_EQ(KeyOfSequence(GetParam().sequence), GetParam().key);
}

// Terminals differ in what they send for a key, so one key can have several sequences: Home is
// both Esc [ H and Esc [ 1 ~.
INSTANTIATE_TEST_SUITE_P(HomeEndAndFunctionKeys, KeySequenceTest,
                         ::testing::Values(SequenceCase{"\x1b[H", keys::kHome},
                                           SequenceCase{"\x1bOF", keys::kEnd},
                                           SequenceCase{"\x1b[1~", keys::kHome},
                                           SequenceCase{"\x1b[8~", keys::kEnd},
                                           SequenceCase{"\x1bOP", keys::Function(1)},
                                           SequenceCase{"\x1b[14~", keys::Function(4)}));

// The keypad in application mode types what its keys show, as the keyboard's own keys do.
INSTANTIATE_TEST_SUITE_P(Keypad, KeySequenceTest,
                         ::testing::Values(SequenceCase{"\x1bOp", Key::Char('0')},
                                           SequenceCase{"\x1bOq", Key::Char('1')},
                                           SequenceCase{"\x1bOu", Key::Char('5')},
                                           SequenceCase{"\x1bOy", Key::Char('9')},
                                           SequenceCase{"\x1bOk", Key::Char('+')},
                                           SequenceCase{"\x1bOm", Key::Char('-')},
                                           SequenceCase{"\x1bOn", Key::Char('.')},
                                           SequenceCase{"\x1bOM", keys::kEnter}));

TEST(KeySequenceTest, KeypadCornersOfTheTerminalDescriptionAreDigits) {
  // Curses names the keypad corners by row and column: A1 is the upper left key, C1 the lower left
  // and C3 the lower right.
  EXPECT_EQ(KeyFromCursesCode(KEY_C1), Key::Char('1'));
  EXPECT_EQ(KeyFromCursesCode(KEY_A1), Key::Char('7'));
  EXPECT_EQ(KeyFromCursesCode(KEY_C3), Key::Char('3'));
}

TEST(KeySequenceTest, CodesLieAboveTheTerminalDescriptionsKeysAndDifferFromEachOther) {
  std::set<int> codes;
  for (std::size_t i = 0; i < KeySequences().size(); ++i) {
    EXPECT_EQ(KeySequences()[i].sequence[0], '\x1b');
    // Curses numbers extended keys upwards from KEY_MAX + 1. The wide gap keeps those numbers from
    // being taken for one of these sequences.
    EXPECT_GT(KeySequenceCode(i), KEY_MAX + 1000);
    codes.insert(KeySequenceCode(i));
  }
  // A set drops duplicates, so equal sizes mean that no two sequences share a code.
  EXPECT_EQ(codes.size(), KeySequences().size());
}

// What follows an Esc within the escape delay, one input at a time.
class EscapeTest : public ::testing::Test {
 protected:
  // Starts a new script and returns the key that KeyAfterEscape makes of it. Afterwards read_
  // tells how many inputs were taken, and the rest would be left for the next key.
  Key Read(std::vector<CursesInput> inputs) {
    inputs_ = std::move(inputs);
    read_ = 0;
    return KeyAfterEscape([this]() -> std::optional<CursesInput> {
      // The end of the script stands for the escape delay running out with nothing more typed.
      if (read_ == inputs_.size()) return std::nullopt;
      return inputs_[read_++];
    });
  }
  static std::vector<CursesInput> Typed(std::string_view text) {
    std::vector<CursesInput> inputs;
    // Makes one input of each byte, so the text must be ASCII. The test for Alt+λ builds its input
    // by hand.
    for (const char c : text)
      inputs.push_back({CursesInput::Kind::kCharacter, static_cast<unsigned>(c)});
    return inputs;
  }
  std::vector<CursesInput> inputs_;
  std::size_t read_ = 0;
};

TEST_F(EscapeTest, ALoneEscIsEsc) {
  EXPECT_EQ(Read({}), keys::kEsc);
}

TEST_F(EscapeTest, AltCombinationsAreTheUnknownKeyAndTakeOneInput) {
  // The 5 after each character must stay unread, or a keystroke typed right after the combination
  // would be lost. [ and O are not in this list because they can open a longer sequence.
  for (const char* typed : {"=", "1", "a", "x", "d", "\x1b"}) {
    EXPECT_EQ(Read(Typed(std::string(typed) + "5")), keys::kUnknown) << typed;
    EXPECT_EQ(read_, 1u) << "the key after the combination stays: " << typed;
  }
  EXPECT_EQ(Read({{CursesInput::Kind::kFunctionKey, KEY_UP}}), keys::kUnknown) << "Alt+Up";
  EXPECT_EQ(Read({{CursesInput::Kind::kCharacter, U'λ'}}), keys::kUnknown) << "Alt+λ";
}

// A sequence the terminal's description lacks (Ctrl+Left under TERM=screen) is one key, not
// Alt+[ followed by digits that would type themselves.
TEST_F(EscapeTest, UnlistedControlSequencesAreReadWholeAsTheUnknownKey) {
  // After [ the digits and semicolons are read up to the closing letter or tilde, so [1;5D takes
  // five inputs and leaves the 7. After O a single character completes the sequence.
  for (const char* sequence : {"[1;5D", "[1;2A", "[15;2~", "[24~", "OE", "Oz"}) {
    EXPECT_EQ(Read(Typed(std::string(sequence) + "7")), keys::kUnknown) << sequence;
    EXPECT_EQ(read_, std::string_view(sequence).size()) << sequence;
  }
  // With nothing behind it, the opening character is an Alt combination like the others.
  EXPECT_EQ(Read(Typed("[")), keys::kUnknown) << "Alt+[";
  EXPECT_EQ(Read(Typed("O")), keys::kUnknown) << "Alt+O";
}

TEST_F(EscapeTest, AControlSequenceThatNeverEndsIsCutOff) {
  // There are 101 inputs and none of them closes the sequence. The limit keeps endless digits from
  // holding up the reader or swallowing everything typed later.
  EXPECT_EQ(Read(Typed("[" + std::string(100, '1'))), keys::kUnknown);
  EXPECT_LT(read_, 100u);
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

// A depth needs a pair for each foreground on each of eight backgrounds: 16 * 8 = 128 or 8 * 8 =
// 64. Sixteen colours with only 64 pairs therefore fall back to eight, and eight colours with 32
// pairs to none. Without colour support the two numbers do not count.
INSTANTIATE_TEST_SUITE_P(Terminals, ColourDepthTest,
                         ::testing::Values(DepthCase{true, 256, 65536, ColourDepth::kSixteen},
                                           DepthCase{true, 16, 128, ColourDepth::kSixteen},
                                           DepthCase{true, 16, 64, ColourDepth::kEight},
                                           DepthCase{true, 8, 64, ColourDepth::kEight},
                                           DepthCase{true, 8, 32, ColourDepth::kNone},
                                           DepthCase{false, 256, 65536, ColourDepth::kNone}));

TEST(NoColorTest, AnyNonEmptyValueAsksForNoColours) {
  // A null pointer is what getenv returns for a variable that is not set. The text of a value is
  // not interpreted, so even "no" asks for no colours.
  EXPECT_FALSE(NoColorRequested(nullptr));
  EXPECT_FALSE(NoColorRequested(""));
  EXPECT_TRUE(NoColorRequested("1"));
  EXPECT_TRUE(NoColorRequested("no"));
}

// Indexed by the PC colour number. The PC has blue as 1 and red as 4 while curses has them the
// other way round, so the numbers cannot be passed on unchanged.
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Every attribute (blink aside) has a pair of its own, and the pair shows its colours.
TEST(ColourPairTest, EveryAttributeHasAPairOfItsColours) {
  for (const ColourDepth depth : {ColourDepth::kEight, ColourDepth::kSixteen}) {
    const int foregrounds = depth == ColourDepth::kSixteen ? 16 : 8;
    std::set<int> pairs;
    // Stops before 0x80 because that bit is blink and does not affect the colours.
    for (int attr = 0; attr < 0x80; ++attr) {
      // With eight colours a bright foreground has no pair of its own; bold shows it instead, as
      // the style cases below check.
      if ((attr & 0x0F) >= foregrounds) continue;
      const CellStyle style = StyleOf(static_cast<std::uint8_t>(attr), depth);
      ASSERT_GE(style.pair, 0);
      ASSERT_LT(style.pair, PairCount(depth));
      pairs.insert(style.pair);
      // Curses keeps pair 0 for the terminal's default colours, so only the attribute for plain
      // text may use it, and there are no colours to compare.
      if (style.pair == 0) {
        EXPECT_EQ(attr, 0x07) << "pair 0 is the default, light grey on black";
        continue;
      }
      // Bright colours lie 8 above the basic ones. Attribute 0x1B is bright cyan on blue, so its
      // pair must have the foreground COLOR_CYAN + 8 and the background COLOR_BLUE.
      const short bright = (attr & 0x08) ? 8 : 0;
      const PairColours colours = ColoursOfPair(style.pair, depth);
      EXPECT_EQ(colours.foreground, kPcToCurses[attr & 0x07] + bright) << attr;
      EXPECT_EQ(colours.background, kPcToCurses[(attr >> 4) & 0x07]) << attr;
    }
    // Each pair number was in range, so as many different numbers as there are pairs means that
    // none is left unused.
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

// Sixteen colours show brightness directly, so 0x1B needs no bold, while with eight 0x1E does.
// Without colours, a background other than black turns into reverse. 0xCF has blink, a red
// background and a bright foreground, and so sets all three.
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
  // Pair 0 exists without any setup, so a terminal without colours needs no other.
  EXPECT_EQ(StyleOf(0x1B, ColourDepth::kNone).pair, 0);
  EXPECT_EQ(PairCount(ColourDepth::kNone), 1);
}

}  // namespace
}  // namespace payroll::terminal
