#pragma once

#include <optional>
#include <span>

#include "platform/console_keys.h"

// How the keys a curses terminal reports become the system's keys. Pure tables, no terminal.
namespace payroll::terminal {

// A curses function-key code (arrows, Home, F1 ...) as the PC key; nothing for keys the system
// does not know.
std::optional<Key> KeyFromCursesCode(int code);

// A typed character: ASCII stays itself, Greek letters become their code page 737 bytes, Enter
// gives 13, the Delete byte of many terminals gives Backspace (8) and Ctrl-C the break key;
// a character the code page lacks gives nothing.
std::optional<Key> KeyFromCharacter(char32_t ch);

// Escape sequences that xterm-like terminals send for Home, End and F1-F4 and that their
// terminfo entries may not list.
struct KeySequence {
  const char* sequence;
  int code;
};
std::span<const KeySequence> ExtraKeySequences();

}  // namespace payroll::terminal
