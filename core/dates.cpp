/*
 * Reads dates from text and writes them back as fixed-width text, on a calendar where every month
 * has 30 days. Parsing takes number after number off the front of the text, expands the year and
 * only then judges validity; the comparisons use the fields and ignore that verdict.
 */
#include "core/dates.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace payroll {

namespace {

constexpr std::size_t kDateTextLength = 10;
constexpr std::int16_t kLastDay = 30;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Takes the next number text and its separator off `rest`; the number when its text is a
// non-empty run of digits that fits a 16-bit field.
bool ReadNumber(std::string_view& rest, std::int16_t& field) {
  std::size_t length = 0;
  while (length < rest.size() && IsDigit(rest[length])) ++length;
  const std::string_view digits = rest.substr(0, length);
  // Drops the separator too; the min covers digits that end the text.
  rest.remove_prefix(std::min(rest.size(), length + 1));
  if (digits.empty()) return false;
  std::int32_t value = 0;
  for (const char c : digits) {
    value = value * 10 + (c - '0');
    // Checked at each digit, so a long run stops before the 32-bit value can overflow, and the
    // field stays untouched.
    if (value > std::numeric_limits<std::int16_t>::max()) return false;
  }
  field = static_cast<std::int16_t>(value);
  return true;
}

bool IsCalendarDate(DateDMY d) {
  // No month is shorter than 30 days here, so 30/2 passes.
  return d.day >= 1 && d.day <= kLastDay && d.month >= 1 && d.month <= 12 && d.year > 1900;
}

// The last `count` decimal digits of the magnitude of n, with leading zeros.
std::string LastDigits(int n, int count) {
  std::string digits(static_cast<std::size_t>(count), '0');
  int rest = std::abs(n);
  // Fills from the right and drops higher digits: 2013 with a count of 2 gives "13".
  for (int i = count - 1; i >= 0 && rest > 0; --i, rest /= 10)
    digits[i] = static_cast<char>('0' + rest % 10);
  return digits;
}

}  // namespace

ParsedDate ParseDate(std::string_view text) {
  std::string bounded(text.substr(0, kDateTextLength));
  if (bounded.size() < kDateTextLength) bounded += '/';
  std::string_view rest = bounded;
  ParsedDate result;
  result.valid = ReadNumber(rest, result.date.day) && ReadNumber(rest, result.date.month) &&
                 ReadNumber(rest, result.date.year);
  // Must precede the check, which would refuse a year of 10 but accepts 2010.
  result.date = ExpandYear(result.date);
  if (result.valid) {
    if (result.date.day == 31) result.date.day = kLastDay;
    result.valid = IsCalendarDate(result.date);
  }
  return result;
}

bool DateBeforeRef(std::string_view text, DateDMY refDate) {
  return DateBeforeRef(ParseDate(text).date, refDate);
}

bool DateOnOrAfterRef(std::string_view text, DateDMY refDate) {
  return DateOnOrAfterRef(ParseDate(text).date, refDate);
}

std::string DateToText(DateDMY d) {
  return LastDigits(d.day, 2) + '/' + LastDigits(d.month, 2) + '/' + LastDigits(d.year, 4);
}

std::string PayMonthFirstText(PayPeriod p) {
  return DateToText({1, static_cast<std::int16_t>(p.month), static_cast<std::int16_t>(p.year)});
}

std::string PayMonthLastText(PayPeriod p) {
  // Day 30 even in February: 30/02/2014.
  return DateToText(p.RefDate());
}

}  // namespace payroll
