#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/date_types.h"
#include "core/dates.h"

namespace payroll {

// A pay rule dated `from` is in force in the pay period whose reference date is `refDate`.
constexpr bool InForce(DateDMY from, DateDMY refDate) {
  return DateBeforeRef(from, refDate);
}

// One row of a dated rate table: the value that holds from `from` on, until a later row is in
// force.
template <class T>
struct DatedValue {
  DateDMY from;
  T value;
};

// The value of the latest row in force (rows in date order), or `before` when none is.
template <class T, std::size_t N>
constexpr T ValueInForce(const std::array<DatedValue<T>, N>& rows, T before, DateDMY refDate) {
  T value = before;
  for (const DatedValue<T>& row : rows) {
    if (!InForce(row.from, refDate)) break;
    value = row.value;
  }
  return value;
}

// 1/M/Y as a rule date.
constexpr DateDMY FirstOf(int month, int year) {
  return {1, static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)};
}

}  // namespace payroll
