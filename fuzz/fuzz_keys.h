#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entry.h"
#include "platform/console_keys.h"
#include "platform/headless.h"

// Input bytes as keys of the scripted console: byte 0 and the byte after it are the extended
// key of that scan code, byte 3 is Ctrl-C (the host's Ctrl-Break), any other byte is that key.
namespace payroll::fuzz {

inline constexpr std::uint8_t kExtendedPrefix = 0x00;
inline constexpr std::uint8_t kBreakByte = 0x03;

inline void ScriptKeys(HeadlessBackend& keys, Input bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == kExtendedPrefix)
      keys.Press(Key::Extended(i + 1 < bytes.size() ? bytes[++i] : 0));
    else if (bytes[i] == kBreakByte)
      keys.Press(Key::Break());
    else
      keys.Press(Key::Char(static_cast<char>(bytes[i])));
  }
}

}  // namespace payroll::fuzz
