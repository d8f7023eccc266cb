#include "platform/console_input_keys.h"

#include <algorithm>
#include <array>

#include "core/cp737.h"

namespace payroll::console_input {
namespace {

// Virtual keys that only change what other keys mean.
constexpr std::array<std::uint16_t, 9> kModifierKeys = {
    0x10, 0x11, 0x12,  // Shift, Ctrl, Alt
    0x14, 0x90, 0x91,  // Caps Lock, Num Lock, Scroll Lock
    0x5B, 0x5C, 0x5D,  // the Windows keys and the menu key
};
// The virtual keys of punctuation, where a keyboard layout puts its dead keys (the Greek
// accent and diaeresis among them).
constexpr std::uint16_t kFirstPunctuationKey = 0xBA;
constexpr std::uint16_t kLastPunctuationKey = 0xE2;

constexpr std::array kPcExtendedKeys = {
    keys::kHome,       keys::kUp,         keys::kPgUp,       keys::kLeft,       keys::kRight,
    keys::kEnd,        keys::kDown,       keys::kPgDn,       keys::kInsert,     keys::kDelete,
    keys::Function(1), keys::Function(2), keys::Function(3), keys::Function(4), keys::Function(5),
    keys::Function(6), keys::Function(7), keys::Function(8), keys::Function(9), keys::Function(10),
};

constexpr char16_t kCtrlC = 0x03;
constexpr std::uint16_t kVkEscape = 0x1B;
constexpr char16_t kEscape = 0x1B;

bool Holds(const KeyEvent& event, std::uint32_t bits) {
  return (event.controlState & bits) != 0;
}

// AltGr reaches a program as the right Alt with the left Ctrl; it types characters.
bool AltCombination(const KeyEvent& event) {
  const bool altGr = Holds(event, kRightAlt) && Holds(event, kLeftCtrl);
  return Holds(event, kRightAlt | kLeftAlt) && !altGr;
}

bool NoKeyOfItsOwn(const KeyEvent& event) {
  if (std::ranges::find(kModifierKeys, event.virtualKey) != kModifierKeys.end()) return true;
  if (event.character >= 0xDC00 && event.character <= 0xDFFF) return true;
  return event.character == 0 && event.virtualKey >= kFirstPunctuationKey &&
         event.virtualKey <= kLastPunctuationKey;
}

Key TypedCharacter(char16_t character) {
  if (character == kCtrlC) return Key::Break();
  const int byte = cp737::FromUnicode(character);
  return byte < 0 ? keys::kUnknown : Key::Char(static_cast<char>(byte));
}

Key ExtendedKey(const KeyEvent& event) {
  if (Holds(event, kLeftCtrl | kRightCtrl | kShift) || event.scanCode > 0xFF) return keys::kUnknown;
  const Key key = Key::Extended(static_cast<std::uint8_t>(event.scanCode));
  return std::ranges::find(kPcExtendedKeys, key) != kPcExtendedKeys.end() ? key : keys::kUnknown;
}

}  // namespace

std::optional<Key> KeyFromEvent(const KeyEvent& event) {
  if (NoKeyOfItsOwn(event)) return std::nullopt;
  if (AltCombination(event)) return keys::kUnknown;
  // Wine's console gives the Esc key no character.
  if (event.character == 0 && event.virtualKey == kVkEscape) return TypedCharacter(kEscape);
  return event.character != 0 ? TypedCharacter(event.character) : ExtendedKey(event);
}

}  // namespace payroll::console_input
