/*
 * Pads, trims, upper-cases and formats text in code page 737, where one byte is one character, so
 * a string's size is also its width. Numbers pass through IntegerToStr and RightAligned, while
 * Align pads by a mode letter that PaddingOf interprets; both take their blanks from Spaces, which
 * clamps the count. The functions share only constant tables, so they can be called in any order.
 */
#include "core/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "core/cp737.h"

namespace payroll {

namespace {

using namespace literals;

constexpr std::size_t kTrimLength = 80;
constexpr int kMaxLength = static_cast<int>(kMaxTextLength);

std::string Limited(std::string s) {
  if (s.size() > kMaxTextLength) s.resize(kMaxTextLength);
  return s;
}

// A decimal number right-aligned in a field of `width` characters.
std::string RightAligned(std::string_view digits, int width) {
  return Limited(Spaces(width - static_cast<int>(digits.size())) + std::string(digits));
}

// The 16 characters hold the longest value used here, the 11 of -2147483648, so the conversion
// cannot run out of room; a 64-bit type would need a larger buffer. The width is a minimum: 12345
// in width 4 keeps all five digits.
template <class Integer>
std::string IntegerToStr(Integer n, int width) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
  return RightAligned(std::string_view(buffer.data(), result.ptr - buffer.data()), width);
}

// Upper-case targets of the accented and final letters of code page 737 (0xE0-0xE9).
constexpr std::array<char, 10> kAccentedCapitals = {
    Cp737Char("Ω"), Cp737Char("Α"), Cp737Char("Ε"), Cp737Char("Η"), Cp737Char("Ι"),
    Cp737Char("Ι"), Cp737Char("Ο"), Cp737Char("Υ"), Cp737Char("Υ"), Cp737Char("Ω"),
};

constexpr std::array<std::string_view, 22> kPeriodNames = {
    "ΣΥΝΟΛΑ"_cpv,          "ΙΑΝΟΥΑΡΙΟΣ"_cpv,  "ΦΕΒΡΟΥΑΡΙΟΣ"_cpv,     "ΜΑΡΤΙΟΣ"_cpv,
    "ΑΠΡΙΛΙΟΣ"_cpv,        "ΜΑΙΟΣ"_cpv,       "ΙΟΥΝΙΟΣ"_cpv,         "ΙΟΥΛΙΟΣ"_cpv,
    "ΑΥΓΟΥΣΤΟΣ"_cpv,       "ΣΕΠΤΕΜΒΡΙΟΣ"_cpv, "ΟΚΤΩΒΡΙΟΣ"_cpv,       "ΝΟΕΜΒΡΙΟΣ"_cpv,
    "ΔΕΚΕΜΒΡΙΟΣ"_cpv,      "ΔΩΡΟ ΠΑΣΧΑ"_cpv,  "Δ.ΧΡΙΣΤΟΥΓΕΝΝΩΝ"_cpv, "ΕΠΙΔΟΜΑ ΑΔΕΙΑΣ"_cpv,
    "ΤΡΙΜΗΝΟ"_cpv,         "ΑΦΟΡΟΛΟΓΗΤΑ"_cpv, "ΕΙΔΙΚΕΣ ΑΜΟΙΒΕΣ"_cpv, "ΥΠΕΡΩΡΙΕΣ"_cpv,
    "ΕΚΤΑΚΤΕΣ ΑΜΟΙΒ."_cpv, "ΔΙΑΦΟΡΕΣ"_cpv,
};
constexpr int kLastDifferencesCode = 25;
constexpr std::size_t kPeriodTitleLength = 55;

enum class Padding { kAfter, kBefore, kBoth, kNone };

// Folding the case first lets Latin and Greek letters of either case select a mode. An unknown
// letter means no padding, so a short text then stays shorter than the width.
Padding PaddingOf(char mode) {
  const char m = UpCaseGreek(mode);
  if (m == 'A' || m == 'L' || m == Cp737Char("Α")) return Padding::kAfter;
  if (m == 'D' || m == 'R' || m == Cp737Char("Δ")) return Padding::kBefore;
  if (m == 'C' || m == 'K' || m == Cp737Char("Κ")) return Padding::kBoth;
  return Padding::kNone;
}

// Blanks before and after: d is the width left over, negative when the text is too long.
std::pair<int, int> BlanksAround(Padding padding, long long d) {
  // Clamped while still 64-bit, so the narrowing to int cannot change the value.
  const int room = static_cast<int>(std::clamp<long long>(d, 0, kMaxLength));
  switch (padding) {
    case Padding::kAfter:
      return {0, room};
    case Padding::kBefore:
      return {room, 0};
    case Padding::kBoth:
      // An odd blank goes after the text: room 5 splits into 2 and 3.
      return {room / 2, room - room / 2};
    case Padding::kNone:
      break;
  }
  return {0, 0};
}

}  // namespace

std::string_view WithoutTrailingBlanks(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : s.substr(0, last + 1);
}

std::string_view WithoutLeadingBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  // The check is needed here: substr with npos as its start would throw for a blank or empty text.
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

// The cut to kTrimLength comes before the trimming, so 80 blanks followed by a letter give an
// empty string.
std::string TrimRight(std::string_view s) {
  return std::string(WithoutTrailingBlanks(s.substr(0, kTrimLength)));
}

std::string TrimLeft(std::string_view s) {
  return std::string(WithoutLeadingBlanks(s.substr(0, kTrimLength)));
}

std::string Spaces(int n) {
  return std::string(static_cast<std::size_t>(std::clamp(n, 0, kMaxLength)), ' ');
}

std::string Align(std::string_view s, int width, char mode) {
  if (width <= 0) return {};
  const auto [before, after] = BlanksAround(
      PaddingOf(mode), static_cast<long long>(width) - static_cast<long long>(s.size()));
  std::string result = Spaces(before);
  result.append(s.substr(0, kMaxTextLength)).append(Spaces(after));
  // Cuts an overlong text on the right in every mode: "ABCDEF" in width 4 gives "ABCD" even with
  // 'R'. The inner minimum keeps resize from ever lengthening the result.
  result.resize(
      std::min<std::size_t>(result.size(), static_cast<std::size_t>(std::min(width, kMaxLength))));
  return result;
}

char UpCaseGreek(char c) {
  // char may be signed, which would make the codes from 0x80 up negative and miss the ranges
  // below.
  const auto code = static_cast<unsigned char>(c);
  if (code >= 'a' && code <= 'z') return static_cast<char>(code - 0x20);
  if (code >= 0x98 && code <= 0xA9) return static_cast<char>(code - 0x18);
  // The offset grows by one because final sigma, 0xAA, shares the capital 0x91 with the ordinary
  // sigma, 0xA9.
  if (code >= 0xAA && code <= 0xAF) return static_cast<char>(code - 0x19);
  if (code >= 0xE0 && code <= 0xE9) return kAccentedCapitals[code - 0xE0];
  return c;
}

std::string UpCaseFirst(std::string_view s) {
  std::string result(s.substr(0, kMaxTextLength));
  if (!result.empty()) result[0] = UpCaseGreek(result[0]);
  return result;
}

std::string WordToStr(std::uint16_t n, int width) {
  return IntegerToStr(n, width);
}

std::string LongToStr(std::int32_t n, int width) {
  return IntegerToStr(n, width);
}

std::int32_t MinLong(std::int32_t a, std::int32_t b) {
  return b < a ? b : a;
}

std::string PeriodName(int code) {
  if (code < 0 || code > kLastDifferencesCode) return "  ";
  // Codes 21 to 25 share the last name, at index 21; the codes below 21 index the table directly.
  const auto index = std::min<std::size_t>(static_cast<std::size_t>(code), kPeriodNames.size() - 1);
  return std::string(kPeriodNames[index]);
}

std::string PeriodTitle(PayPeriod period) {
  return (PeriodName(period.month) + " " + LongToStr(period.year, 4)).substr(0, kPeriodTitleLength);
}

}  // namespace payroll
