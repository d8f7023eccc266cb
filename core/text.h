#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/date_types.h"

// Small text and number helpers shared by every layer. All texts are code page 737 bytes; a
// result never exceeds the 255 characters of a length-prefixed string.
namespace payroll {

inline constexpr std::size_t kMaxTextLength = 255;

// s without trailing blanks, in place.
std::string_view WithoutTrailingBlanks(std::string_view s);
// s without leading blanks, in place.
std::string_view WithoutLeadingBlanks(std::string_view s);
// s without trailing blanks; s is first cut to 80 characters.
std::string TrimRight(std::string_view s);
// s without leading blanks; s is first cut to 80 characters.
std::string TrimLeft(std::string_view s);
// n blanks; empty when n <= 0.
std::string Spaces(int n);

// s fitted to exactly `width` characters. Mode (upper-cased by UpCaseGreek) "L", "A" or Greek
// capital alpha pads after, "R", "D" or Greek capital delta before, "C", "K" or Greek capital
// kappa on both sides (the odd blank after); any other mode adds nothing. A longer text is cut
// at its right end.
std::string Align(std::string_view s, int width, char mode);

// The capital of a Latin or Greek letter, accents and diaeresis dropped; others unchanged.
char UpCaseGreek(char c);
// s with only its first character passed through UpCaseGreek.
std::string UpCaseFirst(std::string_view s);

// n in decimal, right-aligned with leading blanks in a field of `width` characters (longer when
// the number needs more).
std::string WordToStr(std::uint16_t n, int width);
// The same for a signed number, with a leading "-" for negatives.
std::string LongToStr(std::int32_t n, int width);
// The smaller of the two; a when they are equal.
std::int32_t MinLong(std::int32_t a, std::int32_t b);

// The name of a pay period code (0 totals, 1-12 the months, 13-25 the extra payments); two
// blanks for an unknown code.
std::string PeriodName(int code);

// The pay month's name, a blank and the four-digit year: the period title of the progress line,
// at most 55 characters.
std::string PeriodTitle(PayPeriod period);

inline constexpr char kFormFeed = '\x0C';

// Writes one form feed to a text sink (anything with Write(std::string_view)).
template <class TextSink>
void FormFeed(TextSink& file) {
  file.Write(std::string_view(&kFormFeed, 1));
}

}  // namespace payroll
