/*
 * Checks how many days of a pay month a period of service covers, and what share of a full day
 * part-time hours make. The day counts rest on months of 30 days, so the rule that turns day 31
 * into day 30 has a test of its own. The part-time tests cover both ends of the range in which
 * hours lower the factor.
 */
#include "substitutes/days_worked.h"

#include <gtest/gtest.h>

#include "substitute_test_support.h"
#include "tests/support/table_test.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;

struct DaysCase {
  const char* name;
  DateDMY start;
  DateDMY end;
  PayPeriod period;
  int days;
};

class DaysWorkedTest : public ::testing::TestWithParam<DaysCase> {};

TEST_P(DaysWorkedTest, CountsTheDaysOfThePayMonthServed) {
  const DaysCase& c = GetParam();
  EXPECT_EQ(DaysWorked(c.start, c.end, c.period), c.days);
}

// Both ends count: from 10/11 to 20/11 is 20 - 10 + 1 = 11 days, and from 16/11 to the month's end
// 30 - 16 + 1 = 15. Service outside the month, or ending before it starts, gives 0 and not a
// negative number. Years 13 and 14 are read as 2013 and 2014.
INSTANTIATE_TEST_SUITE_P(
    ServicePeriods, DaysWorkedTest,
    ::testing::Values(
        DaysCase{"WholeMonth", {1, 9, 2013}, {30, 6, 2014}, {11, 2013}, 30},
        DaysCase{"StartsOnThe16th", {16, 11, 2013}, {30, 6, 2014}, {11, 2013}, 15},
        DaysCase{"EndsOnThe15th", {1, 9, 2013}, {15, 11, 2013}, {11, 2013}, 15},
        DaysCase{"InsideTheMonth", {10, 11, 2013}, {20, 11, 2013}, {11, 2013}, 11},
        DaysCase{"OneDay", {30, 11, 2013}, {30, 11, 2013}, {11, 2013}, 1},
        DaysCase{"EndedTheMonthBefore", {1, 9, 2013}, {30, 10, 2013}, {11, 2013}, 0},
        DaysCase{"StartsTheMonthAfter", {1, 12, 2013}, {30, 6, 2014}, {11, 2013}, 0},
        DaysCase{"EndBeforeStart", {20, 11, 2013}, {10, 11, 2013}, {11, 2013}, 0},
        DaysCase{"TwoDigitYears", {1, 9, 13}, {30, 6, 14}, {11, 2013}, 30},
        // Day 31 is day 30 of its month: an end on 31/10 does not reach November, and a start
        // on 31/12 still serves one day of December.
        DaysCase{"EndsOnThe31stOfTheMonthBefore", {1, 9, 2013}, {31, 10, 2013}, {11, 2013}, 0},
        DaysCase{"StartsOnThe31st", {31, 12, 2013}, {30, 6, 2014}, {12, 2013}, 1},
        DaysCase{"EndsOnThe31stOfThePayMonth", {1, 9, 2013}, {31, 12, 2013}, {12, 2013}, 30},
        // The 360-day calendar has 30 days in February as well.
        DaysCase{"FebruaryTo28th", {1, 2, 2014}, {28, 2, 2014}, {2, 2014}, 28}),
    ::payroll::test::CaseName{});

TEST(ServiceDateTest, OnlyDay31Changes) {
  EXPECT_EQ(ServiceDate({31, 10, 2013}), (DateDMY{30, 10, 2013}));
  EXPECT_EQ(ServiceDate({30, 10, 2013}), (DateDMY{30, 10, 2013}));
  // An all-zero date comes back as it is.
  EXPECT_EQ(ServiceDate({0, 0, 0}), (DateDMY{0, 0, 0}));
}

struct FactorCase {
  const char* name;
  StaffCategory staff;
  Real48 hours;
  const char* factorTimes7_5;  // the factor × 7.5: the hours a working day counts
};

class PartTimeFactorTest : public ::testing::TestWithParam<FactorCase> {};

TEST_P(PartTimeFactorTest, AdministrativeStaffBetweenHalfAnHourAndAFullDay) {
  const FactorCase& c = GetParam();
  // Multiplying by 7.5 turns the factor back into hours, which can be compared as text with two
  // decimals though 5 / 7.5 has no finite decimal form.
  EXPECT_EQ(Cents(PartTimeFactor(c.staff, c.hours) * 7.5_r), c.factorTimes7_5);
}

// From 0.5 up to 7.5 hours the factor is hours / 7.5; outside that range it is 1. So 0.49 hours
// and no hours count as a full day, not as nothing, and teaching staff get 1 even with 5 hours.
INSTANTIATE_TEST_SUITE_P(
    Hours, PartTimeFactorTest,
    ::testing::Values(
        FactorCase{"AdministrativeFiveHours", StaffCategory::kAdministrative, 5_r, "5.00"},
        FactorCase{"AdministrativeHalfHour", StaffCategory::kAdministrative, 0.5_r, "0.50"},
        FactorCase{"AdministrativeJustBelowFull", StaffCategory::kAdministrative, 7.49_r, "7.49"},
        FactorCase{"AdministrativeFullDay", StaffCategory::kAdministrative, 7.5_r, "7.50"},
        FactorCase{"AdministrativeLonger", StaffCategory::kAdministrative, 8_r, "7.50"},
        FactorCase{"AdministrativeBelowHalfHour", StaffCategory::kAdministrative, 0.49_r, "7.50"},
        FactorCase{"AdministrativeNoHours", StaffCategory::kAdministrative, 0_r, "7.50"},
        FactorCase{"TeachingFiveHours", StaffCategory::kTeaching, 5_r, "7.50"}),
    ::payroll::test::CaseName{});

TEST(PartTimeFactorTest, FiveHoursIsTwoThirds) {
  // Compared without rounding, unlike the table above.
  EXPECT_EQ(PartTimeFactor(StaffCategory::kAdministrative, 5_r), 5_r / 7.5_r);
  EXPECT_EQ(PartTimeFactor(StaffCategory::kAdministrative, 8_r), 1_r);
}

}  // namespace
}  // namespace payroll
