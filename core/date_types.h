#pragma once

#include <cstdint>

namespace payroll {

// A date as stored in the data files: day, month, year as signed 16-bit integers. The year may
// have two digits (ExpandYear makes four); a day of 0 means that no date is set.
struct DateDMY {
  std::int16_t day = 0;
  std::int16_t month = 0;
  std::int16_t year = 0;
  friend constexpr bool operator==(const DateDMY&, const DateDMY&) = default;
};

// The pay period: the month after the computer's date.
struct PayPeriod {
  int month = 1;
  int year = 2000;
  // The reference date of the effective-date test: day 30 of the pay month.
  constexpr DateDMY RefDate() const {
    return {30, static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
  }
  friend constexpr bool operator==(const PayPeriod&, const PayPeriod&) = default;
};

// The staff category chosen on the parameters screen.
enum class StaffCategory : std::uint8_t { kTeaching = 0, kAdministrative = 1 };

}  // namespace payroll
