#pragma once

#include <functional>
#include <optional>
#include <span>

#include "platform/console_keys.h"

// How the keys a curses terminal reports become the system's keys. Pure tables, no terminal.
namespace payroll::terminal {

// A curses function-key code (arrows, Home, F1 ...) as the PC key, kUnknown for keys the PC
// keyboard has no code for.
Key KeyFromCursesCode(int code);

// A typed character: ASCII stays itself, Greek letters become their code page 737 bytes, Enter
// gives 13, the Delete byte of many terminals gives Backspace (8) and Ctrl-C the break key;
// a character the code page lacks is kUnknown.
Key KeyFromCharacter(char32_t ch);

// Escape sequences that the system reads as keys of its own: Home, End and F1-F4 as xterm-like
// terminals send them whether or not their descriptions list them, and the numeric keypad in
// application mode, whose digits, signs and point type themselves. Each is defined to curses as
// the code KeySequenceCode(index of it), which KeyFromCursesCode knows.
struct KeySequence {
  const char* sequence;
  Key key;
};
std::span<const KeySequence> KeySequences();
int KeySequenceCode(std::size_t index);

// One read of curses.
struct CursesInput {
  enum class Kind { kCharacter, kFunctionKey, kNotACharacter };
  Kind kind;
  unsigned code = 0;  // the character, or the function-key code
};

// The key an input stands for; bytes that are not a character are kUnknown.
Key KeyFromInput(const CursesInput& input);

// What an Esc stands for, given the input that follows it within the escape delay (`next`
// gives nothing once no more came): a lone Esc is Esc; an Esc with more is an Alt combination
// or a control sequence the terminal's description does not list (Esc [ ... and Esc O ...),
// which is read to its end and is kUnknown.
Key KeyAfterEscape(const std::function<std::optional<CursesInput>()>& next);

}  // namespace payroll::terminal
