#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/context.h"

namespace payroll {

// A set of the 256 character codes.
class CharSet {
 public:
  constexpr CharSet With(std::string_view chars) const {
    CharSet set = *this;
    for (const char c : chars) set.members_[Index(c)] = true;
    return set;
  }
  constexpr CharSet WithRange(char first, char last) const {
    CharSet set = *this;
    for (std::size_t i = Index(first); i <= Index(last); ++i) set.members_[i] = true;
    return set;
  }
  constexpr bool Contains(char c) const { return members_[Index(c)]; }

 private:
  static constexpr std::size_t Index(char c) { return static_cast<unsigned char>(c); }
  std::array<bool, 256> members_{};
};

inline constexpr CharSet NumberChars = CharSet{}.With("+-.").WithRange('0', '9');
inline constexpr CharSet PathChars =
    CharSet{}.With(".:\\").WithRange('0', '9').WithRange('A', 'Z').WithRange('a', 'z');

// A 500 Hz tone for 75 milliseconds.
void Beep(Ui& ui);

// The single-line editor: edits its text in place at the cursor, always inserting, accepting
// only the allowed characters and never more than maxLength of them, until Enter or Esc.
class InputField {
 public:
  InputField(int maxLength, std::string_view initialText, const CharSet& allowed, char pad);

  // Runs the editor from the cursor. Enter stores the text and whether it was empty; Esc sets
  // QuitFlag and leaves text and Empty as they were (what was typed stays on the screen).
  void Edit(Ui& ui);

  const std::string& Text() const { return text_; }
  // Whether the last Enter confirmed an empty text.
  bool Empty() const { return empty_; }
  void ClearText() { text_.clear(); }

 private:
  int maxLength_;
  bool empty_ = false;
  CharSet allowed_;
  char pad_;
  std::string text_;
};

// What ReadInteger read: a number within the range, or one of the commands "+", "-", "." (else
// command is a blank), and whether Enter confirmed an empty field.
struct IntegerEntry {
  std::optional<std::int16_t> value;
  char command = ' ';
  bool empty = false;
};

// An integer field of at most maxLength characters: a text that is not a number or lies outside
// min..max is erased and edited again without a word. A number is no longer shown once read.
IntegerEntry ReadInteger(Ui& ui, int maxLength, int min, int max);

// A directory path of at most maxLength characters; empty after Esc (with QuitFlag set).
std::string ReadPath(Ui& ui, int maxLength);

}  // namespace payroll
