#pragma once

#include "core/real48.h"

namespace payroll {

// The schools edition pays every month in full: an amount is prorated over 30 of 30 days,
// Round2(amount × 30 ÷ 30), each step rounded as its operation rounds. An amount already in
// cents comes back unchanged, which spares the three operations; any other is worked out.
Real48 ProrateFullMonth(const Real48& amount);

// The same for an amount known to be a result of Round2: no test is needed to know it is in
// cents.
Real48 ProrateFullMonthCents(const Real48& cents);

}  // namespace payroll
