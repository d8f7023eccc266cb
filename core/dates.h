#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/date_types.h"

// Date arithmetic on the 30-day-month, 360-day-year calendar of the payroll: a date counts as
// year * 360 + month * 30 + day.
namespace payroll {

// A parsed date and whether the text was a valid date.
struct ParsedDate {
  DateDMY date;
  bool valid = false;
};

// A two-digit year made four: 0-60 become 2000-2060, 61-99 become 1961-1999; others unchanged.
constexpr DateDMY ExpandYear(DateDMY d) {
  if (d.year >= 0 && d.year <= 60)
    d.year = static_cast<std::int16_t>(d.year + 2000);
  else if (d.year >= 61 && d.year <= 99)
    d.year = static_cast<std::int16_t>(d.year + 1900);
  return d;
}

// Day, month and year read from a text such as "1/1/10" or "12.5.2004": any single non-digit
// separates the parts. The text is cut to 10 characters. When a part is missing or not a 16-bit
// number the parts read so far are kept and the others stay 0 (a year of 0 then reads as 2000,
// since the year is always expanded). A day of 31 counts as 30; valid means day 1-30, month 1-12
// and a (four-digit) year above 1900.
ParsedDate ParseDate(std::string_view text);

// The days from b to a, both ends counted, in signed 16-bit arithmetic (it wraps like the
// stored fields do): equal dates give 1, a one day before b gives 0.
constexpr std::int16_t Days360(DateDMY a, DateDMY b) {
  a = ExpandYear(a);
  b = ExpandYear(b);
  const std::int32_t days =
      (a.day - b.day) + 30 * (a.month - b.month) + 360 * (a.year - b.year) + 1;
  return static_cast<std::int16_t>(days);
}

// The effective-date test: d lies strictly before the reference date.
constexpr bool DateBeforeRef(DateDMY d, DateDMY refDate) {
  return Days360(d, refDate) <= 0;
}
// d is the reference date or later.
constexpr bool DateOnOrAfterRef(DateDMY d, DateDMY refDate) {
  return Days360(d, refDate) > 0;
}
// The same for a date text; the parsed fields are used as they are, valid or not.
bool DateBeforeRef(std::string_view text, DateDMY refDate);
bool DateOnOrAfterRef(std::string_view text, DateDMY refDate);

// "dd/mm/yyyy": the last two digits of day and month, the last four of the year.
std::string DateToText(DateDMY d);
// DateToText of day 1 and of day 30 of the pay month.
std::string PayMonthFirstText(PayPeriod p);
std::string PayMonthLastText(PayPeriod p);

// The days, both ends counted, that two date ranges share; never negative.
constexpr std::int16_t OverlapDays(DateDMY start1, DateDMY end1, DateDMY start2, DateDMY end2) {
  const DateDMY start = Days360(start1, start2) <= 0 ? start2 : start1;
  const DateDMY end = Days360(end2, end1) <= 0 ? end2 : end1;
  const std::int16_t days = Days360(end, start);
  return days < 0 ? std::int16_t{0} : days;
}

}  // namespace payroll
