#pragma once

#include <cstdint>
#include <optional>

namespace payroll {

// One key, as every backend delivers it and every screen reads it. An ordinary key is its code
// page 737 byte; an extended key (arrows, Home, F1 ...) is known by its PC scan code, so that no
// ordinary key can pass for it. Ctrl-C plays the part of Ctrl-Break and is a kind of its own.
class Key {
 public:
  // The default key is byte 0, which no keyboard delivers.
  constexpr Key() = default;

  static constexpr Key Char(char c) { return {Kind::kChar, static_cast<std::uint8_t>(c)}; }
  static constexpr Key Extended(std::uint8_t scanCode) { return {Kind::kExtended, scanCode}; }
  static constexpr Key Break() { return {Kind::kBreak, 0}; }

  // The byte of an ordinary key; nothing for any other key.
  constexpr std::optional<char> Character() const {
    if (kind_ != Kind::kChar) return std::nullopt;
    return static_cast<char>(code_);
  }
  // The scan code of an extended key; nothing for any other key.
  constexpr std::optional<std::uint8_t> ScanCode() const {
    if (kind_ != Kind::kExtended) return std::nullopt;
    return code_;
  }
  constexpr bool IsBreak() const { return kind_ == Kind::kBreak; }

  friend constexpr bool operator==(const Key&, const Key&) = default;

 private:
  enum class Kind : std::uint8_t { kChar, kExtended, kBreak };
  constexpr Key(Kind kind, std::uint8_t code) : kind_(kind), code_(code) {}

  Kind kind_ = Kind::kChar;
  std::uint8_t code_ = 0;
};

// The keys with a meaning of their own.
namespace keys {
inline constexpr Key kBackspace = Key::Char('\b');
inline constexpr Key kEnter = Key::Char('\r');
inline constexpr Key kEsc = Key::Char('\x1b');

inline constexpr Key kHome = Key::Extended(0x47);
inline constexpr Key kUp = Key::Extended(0x48);
inline constexpr Key kPgUp = Key::Extended(0x49);
inline constexpr Key kLeft = Key::Extended(0x4B);
inline constexpr Key kRight = Key::Extended(0x4D);
inline constexpr Key kEnd = Key::Extended(0x4F);
inline constexpr Key kDown = Key::Extended(0x50);
inline constexpr Key kPgDn = Key::Extended(0x51);
inline constexpr Key kInsert = Key::Extended(0x52);
inline constexpr Key kDelete = Key::Extended(0x53);

// A key of the host's keyboard that has no PC code here: an Alt combination, a key with Ctrl or
// Shift that the PC reports as a key of its own, F11 and beyond, a character that code page 737
// lacks, bytes that are not a character. An extended key that no screen knows, so that the line
// editor beeps at it as at any other key without a meaning and the other screens pass over it.
inline constexpr Key kUnknown = Key::Extended(0);

// Function key n, from F1 to F10, whose scan codes follow each other.
constexpr Key Function(int n) {
  return Key::Extended(static_cast<std::uint8_t>(0x3B + n - 1));
}
}  // namespace keys

}  // namespace payroll
