/*
 * Checks that the pay period is the calendar month after today, whatever the day. December carries
 * into January of the next year, and 31 January gives February, not March.
 */
#include "report/pay_period.h"

#include <gtest/gtest.h>

namespace payroll {
namespace {

// today is written year, month, day, but period is month, year.
struct PeriodCase {
  CalendarDate today;
  PayPeriod period;
};

class PayPeriodTest : public testing::TestWithParam<PeriodCase> {};

TEST_P(PayPeriodTest, IsTheMonthAfterToday) {
  EXPECT_EQ(PayPeriodAfter(GetParam().today), GetParam().period);
}

INSTANTIATE_TEST_SUITE_P(Dates, PayPeriodTest,
                         testing::Values(PeriodCase{{2024, 12, 31}, {1, 2025}},
                                         PeriodCase{{2024, 12, 1}, {1, 2025}},
                                         PeriodCase{{2024, 1, 31}, {2, 2024}},
                                         PeriodCase{{2024, 11, 15}, {12, 2024}},
                                         PeriodCase{{1999, 6, 30}, {7, 1999}}));

}  // namespace
}  // namespace payroll
