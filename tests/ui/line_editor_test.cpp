/*
 * Checks the one-line input field and the readers built for numbers and paths. Each test queues
 * its keys in the headless backend first and then calls the editor, which consumes them until
 * Enter or Esc. Results are read from the returned value, the screen row, the recorded beeps and
 * the quit flag, which Esc sets and a new edit clears. A script must therefore end with one of
 * those two keys.
 */
#include "ui/line_editor.h"

#include <functional>

#include "core/cp737.h"
#include "tests/support/table_test.h"
#include "ui/cells.h"
#include "ui/regions.h"
#include "ui_fixture.h"

namespace payroll {
namespace {

using namespace payroll::literals;

// The field starts at column 21 of the prompt row; keys are scripted per case.
class EditorTest : public UiTest {
 protected:
  static constexpr int kOrigin = 21;
  // PromptLine makes row 24 the window and puts the cursor at the origin. The field begins
  // wherever the cursor stands, so this has to come before any edit.
  EditorTest() { PromptLine(ui_, kOrigin); }
  std::string Field(int width) { return Row(24, kOrigin, kOrigin + width - 1); }
  std::size_t Beeps() const { return keys_.Sounds().size(); }
};

using Script = std::function<void(HeadlessBackend&)>;

struct EditCase {
  const char* name;
  int maxLength;
  const char* initial;
  Script keys;  // always ends with Enter
  const char* text;
  int cursorOffset;  // from the field origin
  std::size_t beeps;
};

class EditKeysTest : public EditorTest, public ::testing::WithParamInterface<EditCase> {};

// Compares the text with the picture last presented, not with the live screen, because leaving the
// field blanks the cells from the cursor on. In BackspaceAtStart the cursor is at offset 0, so the
// live row would no longer show "12".
TEST_P(EditKeysTest, EditsTheTextAtTheCursor) {
  const EditCase& c = GetParam();
  InputField field(c.maxLength, c.initial, PathChars, ' ');
  c.keys(keys_);
  field.Edit(ui_);
  EXPECT_EQ(field.Text(), c.text);
  const int shown = static_cast<int>(std::string_view(c.text).size());
  EXPECT_EQ(RowText(keys_.Presented(), 24, kOrigin, kOrigin + shown - 1), c.text)
      << "the text as it stood when Enter was pressed";
  EXPECT_EQ(console_.WhereX(), kOrigin + c.cursorOffset);
  EXPECT_EQ(Beeps(), c.beeps);
  EXPECT_EQ(keys_.KeysLeft(), 0u);
  EXPECT_FALSE(ui_.QuitFlag());
}

const auto kLeft = keys::kLeft;
const auto kRight = keys::kRight;
const auto kDelete = keys::kDelete;

// The cursor starts behind the initial text. InsertAfterLeft steps back between 1 and 2, inserts 3
// and ends at offset 2 with "132". Moving or deleting past either end is silent, while a full
// field, an unused extended key and a character outside the set beep once each: in the last case
// "+", the space, "@" and "λ" make four.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeysTest,
    ::testing::Values(
        EditCase{"InsertAfterLeft", 5, "", [](auto& k) { k.Type("12").Press(kLeft).Type("3\r"); },
                 "132", 2, 0},
        EditCase{"FullFieldBeeps", 3, "", [](auto& k) { k.Type("1234\r"); }, "123", 3, 1},
        EditCase{"BackspaceAtStart", 5, "12",
                 [](auto& k) { k.Press(kLeft).Press(kLeft).Press(kLeft).Type("\b\r"); }, "12", 0,
                 0},
        EditCase{"BackspaceInside", 5, "123", [](auto& k) { k.Press(kLeft).Type("\b\r"); }, "13", 1,
                 0},
        EditCase{"DeleteAtEnd", 5, "12", [](auto& k) { k.Press(kDelete).Type("\r"); }, "12", 2, 0},
        EditCase{"DeleteUnderCursor", 5, "123",
                 [](auto& k) { k.Press(kLeft).Press(kLeft).Press(kDelete).Type("\r"); }, "13", 1,
                 0},
        EditCase{"RightAtEnd", 5, "ab", [](auto& k) { k.Press(kRight).Type("\r"); }, "ab", 2, 0},
        EditCase{"LeftThenRight", 5, "ab",
                 [](auto& k) { k.Press(kLeft).Press(kLeft).Press(kRight).Type("c\r"); }, "acb", 2,
                 0},
        EditCase{"ExtendedKeysBeep", 5, "a",
                 [](auto& k) {
                   k.Press(keys::kHome).Press(keys::Function(1)).Press(keys::kUp);
                   k.Press(keys::kUnknown).Type("\r");
                 },
                 "a", 1, 4},
        EditCase{"CharactersOutsideTheSetBeep", 5, "",
                 [](auto& k) { k.Type("a+ @"_cp).Type("λ"_cp).Type("b\r"); }, "ab", 2, 4}),
    ::payroll::test::CaseName{});

TEST_F(EditorTest, EmptyTellsWhetherEnterConfirmedAnEmptyText) {
  InputField field(5, "", PathChars, ' ');
  keys_.Type("\r");
  field.Edit(ui_);
  EXPECT_TRUE(field.Empty());
  // The same field is edited again, so Empty has to follow the latest edit and not the first one.
  keys_.Type("a\r");
  field.Edit(ui_);
  EXPECT_FALSE(field.Empty());
  EXPECT_EQ(field.Text(), "a");
}

// Esc gives up the edit but does not repaint: the field still holds "ab" while the screen shows
// "abcd". A caller that goes on using the row has to redraw it.
TEST_F(EditorTest, EscKeepsTheOldTextButLeavesTheTypedOneVisible) {
  InputField field(8, "ab", PathChars, ' ');
  keys_.Type("cd\x1b");
  field.Edit(ui_);
  EXPECT_TRUE(ui_.QuitFlag());
  EXPECT_EQ(field.Text(), "ab");
  EXPECT_FALSE(field.Empty());
  EXPECT_EQ(Field(4), "abcd");
}

TEST_F(EditorTest, ThePadCharacterCoversTheFreedCell) {
  InputField field(8, "abc", PathChars, '_');
  // Two steps left put the cursor on b. Deleting it pulls c forward, and the pad character covers
  // only the one cell that c left; the fourth cell was never part of the text.
  keys_.Press(kLeft).Press(kLeft).Press(kDelete).Type("\r");
  field.Edit(ui_);
  // What the user saw when pressing Enter.
  EXPECT_EQ(RowText(keys_.Presented(), 24, kOrigin, kOrigin + 3), "ac_ ");
}

TEST_F(EditorTest, LeavingBlanksTheRestOfTheFieldFromTheCursor) {
  // The ten x cells reach four columns past the field of six, which shows that the blanking stops
  // at the end of the field.
  FillCells(ui_, kOrigin, 1, 10, 'x', console_.TextAttr());
  InputField field(6, "", PathChars, ' ');
  keys_.Type("ab\r");
  field.Edit(ui_);
  EXPECT_EQ(Field(10), "ab    xxxx");
  EXPECT_EQ(console_.WhereX(), kOrigin + 2) << "the cursor does not move";
}

TEST_F(EditorTest, ANewEditClearsTheEscFlag) {
  // Stands for an Esc left over from an earlier input; without the reset, the caller would take
  // this Enter for a cancel.
  ui_.SetQuitFlag(true);
  InputField field(3, "", PathChars, ' ');
  keys_.Type("\r");
  field.Edit(ui_);
  EXPECT_FALSE(ui_.QuitFlag());
}

TEST_F(EditorTest, InitialTextIsCutTo80Characters) {
  // The field length of 90 does not lift the limit of 80 for the stored text.
  InputField field(90, std::string(100, 'a'), PathChars, ' ');
  EXPECT_EQ(field.Text().size(), 80u);
}

TEST_F(EditorTest, BeepIsA500HertzToneOf75Milliseconds) {
  Beep(ui_);
  EXPECT_EQ(keys_.Sounds(), (std::vector<HeadlessBackend::Sound>{{500, 75}}));
}

struct KeyCodeCase {
  Script keys;
  Key key;
};

class KeyCodeTest : public UiTest, public ::testing::WithParamInterface<KeyCodeCase> {};

// Ordinary keys are their code page 737 byte, extended keys their PC scan code.
TEST_P(KeyCodeTest, TheEditorsKeysCarryThePcCodes) {
  GetParam().keys(keys_);
  EXPECT_EQ(console_.ReadKey(), GetParam().key);
  EXPECT_EQ(keys_.KeysLeft(), 0u);
}

// Extended codes overlap with ordinary characters: 0x4B is also the letter K and 0x53 the letter
// S. The kind of key must therefore be compared along with its code.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeTest,
    ::testing::Values(KeyCodeCase{[](auto& k) { k.Type("a"); }, Key::Char(0x61)},
                      KeyCodeCase{[](auto& k) { k.Press(keys::kBackspace); }, Key::Char(8)},
                      KeyCodeCase{[](auto& k) { k.Type("ω"_cp); }, Key::Char('\xE0')},
                      KeyCodeCase{[](auto& k) { k.Press(keys::kLeft); }, Key::Extended(0x4B)},
                      KeyCodeCase{[](auto& k) { k.Press(keys::kDelete); }, Key::Extended(0x53)}));

// An entry ends in one of four ways: a number in value, a lone sign or point in command, an empty
// confirmation, or Esc. command is a space when there is none.
struct IntegerCase {
  const char* name;
  Script keys;
  std::optional<std::int16_t> value;
  char command;
  bool empty;
  bool quit;
};

class ReadIntegerTest : public EditorTest, public ::testing::WithParamInterface<IntegerCase> {};

// Range 1..25 in a field of 3, after a question on the prompt row.
TEST_P(ReadIntegerTest, AcceptsNumbersInRangeAndCommands) {
  console_.Write("Δώσε: "_cp);
  // The question is six columns wide, so the field starts at column 27 and takes columns 27 to 29.
  // The question itself ends at origin - 1.
  const int origin = console_.WhereX();
  GetParam().keys(keys_);
  const IntegerEntry entry = ReadInteger(ui_, 3, 1, 25);
  EXPECT_EQ(entry.value, GetParam().value);
  EXPECT_EQ(entry.command, GetParam().command);
  EXPECT_EQ(entry.empty, GetParam().empty);
  EXPECT_EQ(ui_.QuitFlag(), GetParam().quit);
  EXPECT_EQ(keys_.KeysLeft(), 0u);
  EXPECT_TRUE(keys_.Sounds().empty()) << "rejections are silent";
  EXPECT_EQ(Row(24, kOrigin, origin - 1), "Δώσε: ") << "the question stays";
  if (entry.value) {
    EXPECT_EQ(Row(24, origin, origin + 2), "   ") << "the number is erased";
  }
}

// A rejected entry is discarded and read again from an empty field: after 26, a kept text would
// turn the 7 into 267. In CursorMovedBeforeEnter the cursor stands before the rejected 99, and the
// next entry must still be 5. A sign followed by digits belongs to the number, while a sign alone
// is a command. EmptyAfterARejection shows that Enter after a rejected 0 counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Range1To25, ReadIntegerTest,
    ::testing::Values(
        IntegerCase{"Seven", [](auto& k) { k.Type("7\r"); }, 7, ' ', false, false},
        IntegerCase{"Bounds", [](auto& k) { k.Type("25\r"); }, 25, ' ', false, false},
        IntegerCase{"ZeroRetried", [](auto& k) { k.Type("0\r7\r"); }, 7, ' ', false, false},
        IntegerCase{"TooBigRetried", [](auto& k) { k.Type("26\r7\r"); }, 7, ' ', false, false},
        IntegerCase{"PointRetried", [](auto& k) { k.Type("1.5\r7\r"); }, 7, ' ', false, false},
        IntegerCase{"TwoSignsRetried", [](auto& k) { k.Type("+5+\r7\r"); }, 7, ' ', false, false},
        IntegerCase{"InnerSignRetried", [](auto& k) { k.Type("1-2\r3\r"); }, 3, ' ', false, false},
        IntegerCase{"LeadingPlus", [](auto& k) { k.Type("+5\r"); }, 5, ' ', false, false},
        IntegerCase{"NegativeRetried", [](auto& k) { k.Type("-5\r5\r"); }, 5, ' ', false, false},
        IntegerCase{
            "CursorMovedBeforeEnter",
            [](auto& k) { k.Type("99").Press(keys::kLeft).Press(keys::kLeft).Type("\r5\r"); }, 5,
            ' ', false, false},
        IntegerCase{"Plus", [](auto& k) { k.Type("+\r"); }, std::nullopt, '+', false, false},
        IntegerCase{"Minus", [](auto& k) { k.Type("-\r"); }, std::nullopt, '-', false, false},
        IntegerCase{"Point", [](auto& k) { k.Type(".\r"); }, std::nullopt, '.', false, false},
        IntegerCase{"Empty", [](auto& k) { k.Type("\r"); }, std::nullopt, ' ', true, false},
        IntegerCase{"EmptyAfterARejection", [](auto& k) { k.Type("0\r\r"); }, std::nullopt, ' ',
                    true, false},
        IntegerCase{"Esc", [](auto& k) { k.Type("1\x1b"); }, std::nullopt, ' ', false, true}),
    ::payroll::test::CaseName{});

TEST_F(EditorTest, ReadIntegerBeepsOnTheFourthDigitOfAThreeDigitField) {
  // The fourth digit is refused with a beep and the first three stand, giving 123. The beep comes
  // from the full field; a number out of range is rejected without one.
  keys_.Type("1234\r");
  const IntegerEntry entry = ReadInteger(ui_, 3, 1, 999);
  EXPECT_EQ(entry.value, 123);
  EXPECT_EQ(Beeps(), 1u);
}

TEST_F(EditorTest, ReadPathReturnsTheTypedPath) {
  keys_.Type("..\\DIOIK\r");
  EXPECT_EQ(ReadPath(ui_, 25), "..\\DIOIK");
  EXPECT_FALSE(ui_.QuitFlag());
}

// Slash, hyphen and underscore must be accepted next to the backslash and colon of drive paths. A
// refused character would beep and be missing from the result.
TEST_F(EditorTest, ReadPathTakesHostPathCharacters) {
  keys_.Type("../payroll-2026\r");
  EXPECT_EQ(ReadPath(ui_, 25), "../payroll-2026");
  keys_.Type("/srv/payroll_data\r");
  EXPECT_EQ(ReadPath(ui_, 25), "/srv/payroll_data");
  EXPECT_EQ(Beeps(), 0u);
}

TEST_F(EditorTest, ReadPathAfterEscIsEmpty) {
  keys_.Type("C:\\x\x1b");
  // The typed text is dropped. An empty result alone does not tell Esc from a plain Enter, so
  // callers have to look at the quit flag as well.
  EXPECT_EQ(ReadPath(ui_, 25), "");
  EXPECT_TRUE(ui_.QuitFlag());
}

TEST(CharSetTest, TheTwoFieldsAcceptTheirCharacters) {
  for (const char c : std::string_view("+-.0123456789")) EXPECT_TRUE(NumberChars.Contains(c)) << c;
  for (const char c : std::string_view(".09:AZ\\az-_/")) EXPECT_TRUE(PathChars.Contains(c)) << c;
  for (const char c : std::string_view(" /,*e")) EXPECT_FALSE(NumberChars.Contains(c)) << c;
  // "@", "[", "`" and "{" are the direct neighbours of A to Z and a to z in ASCII, so they catch a
  // range that is one character too wide.
  for (const char c : std::string_view(" +@[`{,*~")) EXPECT_FALSE(PathChars.Contains(c)) << c;
  // Greek letters have the high bit set and are negative where char is signed, so the lookup has
  // to cope with such values.
  EXPECT_FALSE(PathChars.Contains(Cp737Char("Α")));
  // Tested apart from the strings above, because a view made from a literal ends before its
  // terminating zero.
  EXPECT_FALSE(PathChars.Contains('\0'));
}

}  // namespace
}  // namespace payroll
