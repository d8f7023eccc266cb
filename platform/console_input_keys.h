#pragma once

#include <cstdint>
#include <optional>

#include "platform/console_keys.h"

// How the key events of a Windows console become the system's keys. Pure tables, no console, so
// that every host tests them.
namespace payroll::console_input {

// The control-key state bits of a console key event, as the console reports them.
inline constexpr std::uint32_t kRightAlt = 0x0001;
inline constexpr std::uint32_t kLeftAlt = 0x0002;
inline constexpr std::uint32_t kRightCtrl = 0x0004;
inline constexpr std::uint32_t kLeftCtrl = 0x0008;
inline constexpr std::uint32_t kShift = 0x0010;
inline constexpr std::uint32_t kEnhanced = 0x0100;

// One key-down event: the virtual-key code, the keyboard's scan code, the UTF-16 unit it typed
// (0 for none) and the control-key state.
struct KeyEvent {
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;
  char16_t character = 0;
  std::uint32_t controlState = 0;
};

// The key an event stands for, or nothing for an event that is no key of its own: Shift, Ctrl,
// Alt and the lock keys alone, a dead key (it composes with the next one) and the second half of
// a surrogate pair. Typed characters become their code page 737 bytes (Greek from a Greek
// keyboard, AltGr included), Ctrl-C the break key; arrows, Home, End, PgUp, PgDn, Insert, Delete
// and F1-F10 their PC scan codes. Alt combinations, extended keys with Ctrl or Shift, F11 and
// beyond and characters code page 737 lacks are kUnknown, as on the terminal.
std::optional<Key> KeyFromEvent(const KeyEvent& event);

}  // namespace payroll::console_input
