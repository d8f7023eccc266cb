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

constexpr Key Scan(std::uint8_t code) {
  return Key::Extended(code);
}
constexpr Key FunctionKey(int n) {
  return Scan(static_cast<std::uint8_t>(scan_code::kF1 + n - 1));
}

constexpr std::array kCursesKeys = {
    CodeKey{KEY_UP, Scan(scan_code::kUp)},
    CodeKey{KEY_DOWN, Scan(scan_code::kDown)},
    CodeKey{KEY_LEFT, Scan(scan_code::kLeft)},
    CodeKey{KEY_RIGHT, Scan(scan_code::kRight)},
    CodeKey{KEY_HOME, Scan(scan_code::kHome)},
    CodeKey{KEY_END, Scan(scan_code::kEnd)},
    CodeKey{KEY_PPAGE, Scan(scan_code::kPgUp)},
    CodeKey{KEY_NPAGE, Scan(scan_code::kPgDn)},
    CodeKey{KEY_IC, Scan(scan_code::kInsert)},
    CodeKey{KEY_DC, Scan(scan_code::kDelete)},
    // The keypad corners, as terminals in application keypad mode report them.
    CodeKey{KEY_A1, Scan(scan_code::kHome)},
    CodeKey{KEY_A3, Scan(scan_code::kPgUp)},
    CodeKey{KEY_C1, Scan(scan_code::kEnd)},
    CodeKey{KEY_C3, Scan(scan_code::kPgDn)},
    CodeKey{KEY_F(1), FunctionKey(1)},
    CodeKey{KEY_F(2), FunctionKey(2)},
    CodeKey{KEY_F(3), FunctionKey(3)},
    CodeKey{KEY_F(4), FunctionKey(4)},
    CodeKey{KEY_F(5), FunctionKey(5)},
    CodeKey{KEY_F(6), FunctionKey(6)},
    CodeKey{KEY_F(7), FunctionKey(7)},
    CodeKey{KEY_F(8), FunctionKey(8)},
    CodeKey{KEY_F(9), FunctionKey(9)},
    CodeKey{KEY_F(10), FunctionKey(10)},
    CodeKey{KEY_BACKSPACE, Key::Char(char_code::kBackspace)},
    CodeKey{KEY_ENTER, Key::Char(char_code::kEnter)},
};

struct CharKey {
  char32_t ch;
  std::optional<Key> key;
};

constexpr std::array kSpecialChars = {
    CharKey{U'\0', std::nullopt},  // byte 0 would pose as the start of an extended key
    CharKey{U'\x03', Key::Break()},
    CharKey{U'\n', Key::Char(char_code::kEnter)},
    CharKey{U'\x7F', Key::Char(char_code::kBackspace)},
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
