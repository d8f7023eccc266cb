#pragma once

#include <cstdint>

namespace payroll {

// One key as the keyboard delivers it. An ordinary key is its code page 737 byte; an extended
// key is its PC scan code (the console hands it out as byte 0 followed by that code). Ctrl-C
// plays the part of Ctrl-Break and is a kind of its own, so no byte stands for it.
struct Key {
  enum class Kind : std::uint8_t { kChar, kExtended, kBreak };
  Kind kind = Kind::kChar;
  std::uint8_t code = 0;

  static constexpr Key Char(char c) { return {Kind::kChar, static_cast<std::uint8_t>(c)}; }
  static constexpr Key Extended(std::uint8_t scanCode) { return {Kind::kExtended, scanCode}; }
  static constexpr Key Break() { return {Kind::kBreak, 0}; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

// PC scan codes of the extended keys the system knows.
namespace scan_code {
inline constexpr std::uint8_t kF1 = 0x3B;
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kHome = 0x47;
inline constexpr std::uint8_t kUp = 0x48;
inline constexpr std::uint8_t kPgUp = 0x49;
inline constexpr std::uint8_t kLeft = 0x4B;
inline constexpr std::uint8_t kRight = 0x4D;
inline constexpr std::uint8_t kEnd = 0x4F;
inline constexpr std::uint8_t kDown = 0x50;
inline constexpr std::uint8_t kPgDn = 0x51;
inline constexpr std::uint8_t kInsert = 0x52;
inline constexpr std::uint8_t kDelete = 0x53;
}  // namespace scan_code

// Character codes of the ordinary keys with a meaning of their own.
namespace char_code {
inline constexpr char kBackspace = 8;
inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
}  // namespace char_code

}  // namespace payroll
