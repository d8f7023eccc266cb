#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Printer control strings inside a print file: the exact strings of the printer profiles, and
// any other escape sequence of the ESC/P or PCL shapes.
namespace payroll {

inline constexpr char kEscape = '\x1B';

// How many bytes of printer control start at `pos`; 0 when bytes[pos] is text. A control
// string that is cut short by the end of the data ends there.
std::size_t ControlStringLength(std::string_view bytes, std::size_t pos);

// The bytes without their printer control: escape sequences and the control characters that
// carry no text are removed; CR, LF, form feed and tab stay.
std::string StripControlStrings(std::string_view bytes);

}  // namespace payroll
