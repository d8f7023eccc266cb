#pragma once

#include "core/date_types.h"
#include "platform/clock.h"

namespace payroll {

// The pay period: the month after today's, January of the next year in December.
constexpr PayPeriod PayPeriodAfter(const CalendarDate& today) {
  return {today.month % 12 + 1, today.year + today.month / 12};
}

}  // namespace payroll
