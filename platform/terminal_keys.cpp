/*
 * Translates what curses reports into the program's keys by table lookup, falling back to
 * kUnknown. KeyFromInput sends typed characters to KeyFromCharacter and function-key codes to
 * KeyFromCursesCode. The escape sequences in the third table get codes of their own from
 * KeySequenceCode, so once a caller has defined them to curses they come back as function keys.
 * KeyAfterEscape deals with an Esc that was not matched that way, pulling further inputs through
 * its callback; nothing is kept between calls.
 */
#include "platform/terminal_keys.h"

#include <curses.h>

#include <array>

#include "core/cp737.h"

namespace payroll::terminal {
namespace {

struct CodeKey {
  int code;
  Key key;
};

constexpr std::array kCursesKeys = {
    CodeKey{KEY_UP, keys::kUp},
    CodeKey{KEY_DOWN, keys::kDown},
    CodeKey{KEY_LEFT, keys::kLeft},
    CodeKey{KEY_RIGHT, keys::kRight},
    CodeKey{KEY_HOME, keys::kHome},
    CodeKey{KEY_END, keys::kEnd},
    CodeKey{KEY_PPAGE, keys::kPgUp},
    CodeKey{KEY_NPAGE, keys::kPgDn},
    CodeKey{KEY_IC, keys::kInsert},
    CodeKey{KEY_DC, keys::kDelete},
    // The keypad's corners and centre, which terminals report only from its digits.
    CodeKey{KEY_A1, Key::Char('7')},
    CodeKey{KEY_A3, Key::Char('9')},
    CodeKey{KEY_B2, Key::Char('5')},
    CodeKey{KEY_C1, Key::Char('1')},
    CodeKey{KEY_C3, Key::Char('3')},
    CodeKey{KEY_F(1), keys::Function(1)},
    CodeKey{KEY_F(2), keys::Function(2)},
    CodeKey{KEY_F(3), keys::Function(3)},
    CodeKey{KEY_F(4), keys::Function(4)},
    CodeKey{KEY_F(5), keys::Function(5)},
    CodeKey{KEY_F(6), keys::Function(6)},
    CodeKey{KEY_F(7), keys::Function(7)},
    CodeKey{KEY_F(8), keys::Function(8)},
    CodeKey{KEY_F(9), keys::Function(9)},
    CodeKey{KEY_F(10), keys::Function(10)},
    CodeKey{KEY_BACKSPACE, keys::kBackspace},
    CodeKey{KEY_ENTER, keys::kEnter},
};

struct CharKey {
  char32_t ch;
  Key key;
};

// Searched before the code page conversion, so these inputs give the listed keys whatever cp737
// would make of them.
constexpr std::array kSpecialChars = {
    CharKey{U'\0', keys::kUnknown},  // Ctrl-@, which a PC keyboard reports as an extended key
    CharKey{U'\x03', Key::Break()},
    CharKey{U'\n', keys::kEnter},
    CharKey{U'\x7F', keys::kBackspace},
};

// An entry's position is the offset of its code, and the lookup's upper bound follows the array's
// size, so entries can be added without touching the functions below.
constexpr std::array kKeySequences = {
    KeySequence{"\x1b[H", keys::kHome},         KeySequence{"\x1b[F", keys::kEnd},
    KeySequence{"\x1bOH", keys::kHome},         KeySequence{"\x1bOF", keys::kEnd},
    KeySequence{"\x1b[1~", keys::kHome},        KeySequence{"\x1b[4~", keys::kEnd},
    KeySequence{"\x1b[7~", keys::kHome},        KeySequence{"\x1b[8~", keys::kEnd},
    KeySequence{"\x1bOP", keys::Function(1)},   KeySequence{"\x1bOQ", keys::Function(2)},
    KeySequence{"\x1bOR", keys::Function(3)},   KeySequence{"\x1bOS", keys::Function(4)},
    KeySequence{"\x1b[11~", keys::Function(1)}, KeySequence{"\x1b[12~", keys::Function(2)},
    KeySequence{"\x1b[13~", keys::Function(3)}, KeySequence{"\x1b[14~", keys::Function(4)},
    KeySequence{"\x1bOp", Key::Char('0')},      KeySequence{"\x1bOq", Key::Char('1')},
    KeySequence{"\x1bOr", Key::Char('2')},      KeySequence{"\x1bOs", Key::Char('3')},
    KeySequence{"\x1bOt", Key::Char('4')},      KeySequence{"\x1bOu", Key::Char('5')},
    KeySequence{"\x1bOv", Key::Char('6')},      KeySequence{"\x1bOw", Key::Char('7')},
    KeySequence{"\x1bOx", Key::Char('8')},      KeySequence{"\x1bOy", Key::Char('9')},
    KeySequence{"\x1bOk", Key::Char('+')},      KeySequence{"\x1bOm", Key::Char('-')},
    KeySequence{"\x1bOn", Key::Char('.')},      KeySequence{"\x1bOl", Key::Char(',')},
    KeySequence{"\x1bOj", Key::Char('*')},      KeySequence{"\x1bOo", Key::Char('/')},
    KeySequence{"\x1bOX", Key::Char('=')},      KeySequence{"\x1bOM", keys::kEnter},
};

// Far above the codes curses gives the keys of terminal descriptions.
constexpr int kFirstSequenceCode = 0x7000;

// A control sequence that never ends is cut off after this many inputs.
constexpr int kLongestSequence = 32;

// False for no input and for function keys, even when a key's code falls within the range.
bool IsCharacter(const std::optional<CursesInput>& input, unsigned from, unsigned to) {
  return input && input->kind == CursesInput::Kind::kCharacter && from <= input->code &&
         input->code <= to;
}

// Esc [ is followed by parameter and intermediate bytes and ends with a final byte.
void SkipControlSequence(const std::function<std::optional<CursesInput>()>& next) {
  for (int i = 0; i < kLongestSequence; ++i) {
    const std::optional<CursesInput> input = next();
    // The input that ends the loop has been consumed too: for Esc [ 1 ; 5 C the loop passes 1, ;
    // and 5, then swallows C, so none of them turns up as typed text.
    if (!IsCharacter(input, 0x20, 0x3F)) return;
  }
}

}  // namespace

Key KeyFromCursesCode(int code) {
  // Sequence codes count up from 0x7000, so 0x7002 is index 2, Esc O H, and gives Home. The bound
  // keeps the index inside the table; a code past it goes on to the search below and ends as
  // kUnknown.
  if (code >= kFirstSequenceCode && code < KeySequenceCode(kKeySequences.size()))
    return kKeySequences[static_cast<std::size_t>(code - kFirstSequenceCode)].key;
  for (const auto& entry : kCursesKeys)
    if (entry.code == code) return entry.key;
  return keys::kUnknown;
}

Key KeyFromCharacter(char32_t ch) {
  for (const auto& entry : kSpecialChars)
    if (entry.ch == ch) return entry.key;
  const int byte = cp737::FromUnicode(ch);
  // A negative result means the code page has no such character; it must be caught before the
  // cast, which would turn it into an unrelated byte.
  if (byte < 0) return keys::kUnknown;
  return Key::Char(static_cast<char>(byte));
}

std::span<const KeySequence> KeySequences() {
  return kKeySequences;
}

int KeySequenceCode(std::size_t index) {
  return kFirstSequenceCode + static_cast<int>(index);
}

Key KeyFromInput(const CursesInput& input) {
  switch (input.kind) {
    case CursesInput::Kind::kCharacter:
      return KeyFromCharacter(static_cast<char32_t>(input.code));
    case CursesInput::Kind::kFunctionKey:
      return KeyFromCursesCode(static_cast<int>(input.code));
    case CursesInput::Kind::kNotACharacter:
      break;
  }
  return keys::kUnknown;
}

Key KeyAfterEscape(const std::function<std::optional<CursesInput>()>& next) {
  const std::optional<CursesInput> first = next();
  if (!first) return keys::kEsc;
  if (IsCharacter(first, '[', '[')) {
    SkipControlSequence(next);
  } else if (IsCharacter(first, 'O', 'O')) {
    next();  // Esc O and one final byte
  }
  // Alt with a letter such as x gets here after a single read, with the letter already consumed,
  // so it is not typed afterwards.
  return keys::kUnknown;
}

}  // namespace payroll::terminal
