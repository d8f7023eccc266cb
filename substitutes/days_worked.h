#pragma once

#include "core/date_types.h"
#include "core/real48.h"

namespace payroll {

// A service date as the day count takes it: day 31 is day 30 of its month, as a typed date is
// read, so that a service ending on the 31st does not reach into the next month.
DateDMY ServiceDate(DateDMY date);

// The days of the pay month covered by the service period, both ends counted on the 360-day
// calendar: from the later of the 1st of the month and the start of service to the earlier of
// the 30th and the end of service; 0 when they do not meet.
int DaysWorked(DateDMY serviceStart, DateDMY serviceEnd, PayPeriod period);

// The share of a full working day that pay is prorated by: daily hours ÷ 7.5 for administrative
// staff who work at least half an hour and less than 7.5 hours a day, else 1.
Real48 PartTimeFactor(StaffCategory staff, const Real48& dailyHours);

}  // namespace payroll
