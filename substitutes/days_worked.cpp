/*
 * Works out the two measures that a substitute's pay is prorated by: days of service within the
 * month and the share of a full working day.
 */
#include "substitutes/days_worked.h"

#include "core/dates.h"
#include "pay/effective_date.h"

namespace payroll {
namespace {
using namespace literals;

constexpr Real48 kFullDayHours = 7.5_r;
constexpr Real48 kShortestDayHours = 0.5_r;
}  // namespace

DateDMY ServiceDate(DateDMY date) {
  if (date.day == 31) date.day = 30;
  return date;
}

int DaysWorked(DateDMY serviceStart, DateDMY serviceEnd, PayPeriod period) {
  return OverlapDays(ServiceDate(serviceStart), ServiceDate(serviceEnd),
                     FirstOf(period.month, period.year), period.RefDate());
}

Real48 PartTimeFactor(StaffCategory staff, const Real48& dailyHours) {
  // Six hours give 6 / 7.5 = 0.8; exactly 7.5 gives 1.
  const bool partTime = dailyHours >= kShortestDayHours && dailyHours < kFullDayHours;
  if (staff == StaffCategory::kAdministrative && partTime) return dailyHours / kFullDayHours;
  return 1_r;
}

}  // namespace payroll
