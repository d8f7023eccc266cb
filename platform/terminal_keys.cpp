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
    // The keypad corners, as terminals in application keypad mode report them.
    CodeKey{KEY_A1, keys::kHome},
    CodeKey{KEY_A3, keys::kPgUp},
    CodeKey{KEY_C1, keys::kEnd},
    CodeKey{KEY_C3, keys::kPgDn},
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
  std::optional<Key> key;
};

constexpr std::array kSpecialChars = {
    CharKey{U'\0', std::nullopt},  // a PC keyboard delivers no byte 0 as an ordinary key
    CharKey{U'\x03', Key::Break()},
    CharKey{U'\n', keys::kEnter},
    CharKey{U'\x7F', keys::kBackspace},
};

constexpr std::array kExtraSequences = {
    KeySequence{"\x1b[H", KEY_HOME},   KeySequence{"\x1b[F", KEY_END},
    KeySequence{"\x1bOH", KEY_HOME},   KeySequence{"\x1bOF", KEY_END},
    KeySequence{"\x1b[1~", KEY_HOME},  KeySequence{"\x1b[4~", KEY_END},
    KeySequence{"\x1b[7~", KEY_HOME},  KeySequence{"\x1b[8~", KEY_END},
    KeySequence{"\x1bOP", KEY_F(1)},   KeySequence{"\x1bOQ", KEY_F(2)},
    KeySequence{"\x1bOR", KEY_F(3)},   KeySequence{"\x1bOS", KEY_F(4)},
    KeySequence{"\x1b[11~", KEY_F(1)}, KeySequence{"\x1b[12~", KEY_F(2)},
    KeySequence{"\x1b[13~", KEY_F(3)}, KeySequence{"\x1b[14~", KEY_F(4)},
};

}  // namespace

std::optional<Key> KeyFromCursesCode(int code) {
  for (const auto& entry : kCursesKeys)
    if (entry.code == code) return entry.key;
  return std::nullopt;
}

std::optional<Key> KeyFromCharacter(char32_t ch) {
  for (const auto& entry : kSpecialChars)
    if (entry.ch == ch) return entry.key;
  const int byte = cp737::FromUnicode(ch);
  if (byte < 0) return std::nullopt;
  return Key::Char(static_cast<char>(byte));
}

std::span<const KeySequence> ExtraKeySequences() {
  return kExtraSequences;
}

}  // namespace payroll::terminal
