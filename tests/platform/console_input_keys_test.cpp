/*
 * Passes keyboard events to KeyFromEvent and compares the result with the expected key. An event
 * carries a virtual key, a scan code, a UTF-16 character and modifier flags, and the cases show
 * which of them decides. The result is a code page 737 character, a special key, the unknown key,
 * or nothing when the event is not a keystroke of its own.
 */
#include "platform/console_input_keys.h"

#include <gtest/gtest.h>

#include "core/cp737.h"
#include "tests/support/table_test.h"

namespace payroll::console_input {
namespace {

// Virtual keys and scan codes as a PC keyboard reports them.
constexpr std::uint16_t kVkShift = 0x10;
constexpr std::uint16_t kVkMenu = 0x12;
constexpr std::uint16_t kVkUp = 0x26;
constexpr std::uint16_t kVkF1 = 0x70;
constexpr std::uint16_t kVkF11 = 0x7A;
constexpr std::uint16_t kVkOem1 = 0xBA;  // the Greek layout's accent key
constexpr std::uint16_t kVkA = 0x41;

struct EventCase {
  const char* name;
  KeyEvent event;
  // An empty value means that the event is to be skipped. That differs from keys::kUnknown, which
  // is a key that was pressed but has no meaning here.
  std::optional<Key> key;
};

class ConsoleKeyEventTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(ConsoleKeyEventTest, BecomesItsKey) {
  EXPECT_EQ(KeyFromEvent(GetParam().event), GetParam().key);
}

// AltGr arrives as right Alt plus left Ctrl, so that pair must still let a character through,
// while left Alt alone makes the same key unknown. A zero character is not enough to skip an
// event, since Esc and the arrows can come without one. A character beyond 16 bits arrives as two
// halves, and skipping the second keeps it from counting as two keys.
const EventCase kCases[] = {
    {"Letter", {kVkA, 0x1E, u'a', 0}, Key::Char('a')},
    {"GreekLetter", {kVkA, 0x1E, u'α', 0}, Key::Char(Cp737Char("α"))},
    {"AccentedGreekLetter", {kVkA, 0x1E, u'ά', 0}, Key::Char(Cp737Char("ά"))},
    {"FinalSigma", {0x57, 0x11, u'ς', 0}, Key::Char(Cp737Char("ς"))},
    {"Plus", {0xBB, 0x0D, u'+', kShift}, Key::Char('+')},
    {"KeypadPlus", {0x6B, 0x4E, u'+', 0}, Key::Char('+')},
    {"KeypadDigit", {0x67, 0x47, u'7', 0}, Key::Char('7')},
    {"Enter", {0x0D, 0x1C, u'\r', 0}, keys::kEnter},
    {"Backspace", {0x08, 0x0E, u'\b', 0}, keys::kBackspace},
    {"Esc", {0x1B, 0x01, u'\x1b', 0}, keys::kEsc},
    {"EscWithoutItsCharacter", {0x1B, 0x01, 0, 0}, keys::kEsc},
    {"CtrlC", {0x43, 0x2E, u'\x03', kLeftCtrl}, Key::Break()},
    {"AltGrCharacterOutsideTheCodePage", {0x45, 0x12, u'€', kRightAlt | kLeftCtrl}, keys::kUnknown},
    {"AltGrGreekLetter", {kVkA, 0x1E, u'α', kRightAlt | kLeftCtrl}, Key::Char(Cp737Char("α"))},
    {"GreyArrow", {kVkUp, 0x48, 0, kEnhanced}, keys::kUp},
    {"KeypadArrowWithoutNumLock", {kVkUp, 0x48, 0, 0}, keys::kUp},
    {"Delete", {0x2E, 0x53, 0, kEnhanced}, keys::kDelete},
    {"F1", {kVkF1, 0x3B, 0, 0}, keys::Function(1)},
    {"F10", {0x79, 0x44, 0, 0}, keys::Function(10)},
    {"F11IsUnknown", {kVkF11, 0x57, 0, 0}, keys::kUnknown},
    {"AltLetterIsUnknownNotEsc", {kVkA, 0x1E, u'a', kLeftAlt}, keys::kUnknown},
    {"AltEqualsIsUnknown", {0xBB, 0x0D, u'=', kLeftAlt}, keys::kUnknown},
    {"AltArrowIsUnknown", {kVkUp, 0x48, 0, kLeftAlt | kEnhanced}, keys::kUnknown},
    {"CtrlArrowIsUnknown", {0x25, 0x4B, 0, kLeftCtrl | kEnhanced}, keys::kUnknown},
    {"ShiftArrowIsUnknown", {kVkUp, 0x48, 0, kShift | kEnhanced}, keys::kUnknown},
    {"CharacterOutsideTheCodePage", {kVkA, 0x1E, u'ж', 0}, keys::kUnknown},
    {"ShiftAloneIsNoKey", {kVkShift, 0x2A, 0, kShift}, std::nullopt},
    {"AltAloneIsNoKey", {kVkMenu, 0x38, 0, kLeftAlt}, std::nullopt},
    {"DeadAccentIsNoKey", {kVkOem1, 0x27, 0, 0}, std::nullopt},
    {"SecondHalfOfASurrogateIsNoKey", {kVkA, 0x1E, u'\xDC00', 0}, std::nullopt},
};

// CaseName supplies the test names. Googletest needs them to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Events, ConsoleKeyEventTest, ::testing::ValuesIn(kCases),
                         test::CaseName{});

}  // namespace
}  // namespace payroll::console_input
