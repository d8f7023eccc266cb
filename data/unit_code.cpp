/*
 * Checks unit codes and builds file names from them. Both name builders call RequireSafeUnitCode
 * first, so a refused code throws UnsafeUnitCode before a name exists. The month file keeps
 * trailing blanks and the print file drops them: "AB  " gives "AB  .eap" but, with extension
 * "for", "PRINTS\AB.for".
 */
#include "data/unit_code.h"

#include <algorithm>

#include "core/cp737.h"
#include "platform/paths.h"

namespace payroll {

namespace {

bool IsControlByte(char c) {
  // Greek letters of code page 737 start at 0x80 and are negative in a signed char. Without the
  // cast they would be below 0x20 and count as control bytes.
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}

bool IsForbiddenByte(char c) {
  return IsControlByte(c) || c == '\\' || c == '/' || c == ':';
}

std::string_view WithoutTrailingBlanks(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

}  // namespace

std::u32string FoldedCode(std::string_view code) {
  return FoldedName(cp737::ToUtf8(WithoutTrailingBlanks(code)));
}

bool IsSafeUnitCode(std::string_view code) {
  if (std::any_of(code.begin(), code.end(), IsForbiddenByte)) return false;
  const std::string_view trimmed = WithoutTrailingBlanks(code);
  // A blank code would name the hidden file ".for".
  return !trimmed.empty() && trimmed != "." && trimmed != "..";
}

UnsafeUnitCode::UnsafeUnitCode(std::string_view code)
    : std::runtime_error("unit code refused as a file name: " + cp737::ToUtf8(code)), code_(code) {}

std::string UnsafeUnitCodeMessage(std::string_view code) {
  using namespace literals;
  std::string shown;
  for (const char c : code) shown += IsControlByte(c) ? '?' : c;  // the screen shows no controls
  return "Ακατάλληλος κωδικός μονάδας: "_cp + shown;
}

void RequireSafeUnitCode(std::string_view code) {
  if (!IsSafeUnitCode(code)) throw UnsafeUnitCode(code);
}

std::string MonthFileName(std::string_view fileCode) {
  RequireSafeUnitCode(fileCode);
  return std::string(fileCode) + ".eap";
}

std::string PrintFileName(std::string_view fileCode, std::string_view extension) {
  RequireSafeUnitCode(fileCode);
  return "PRINTS\\" + std::string(WithoutTrailingBlanks(fileCode)) + "." + std::string(extension);
}

}  // namespace payroll
