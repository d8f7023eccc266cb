/*
 * Checks a whole month's pay from record to net, using one worked employee whose fields are
 * changed one or two at a time. The fixture builds the scale and the calculator, Run stores the
 * latest month, and ExpectItems then compares the stored items with a sparse table in which an
 * absent item means zero. Bases and employer shares are read from that same stored month, so they
 * too describe the most recent run. The later tests cover withheld months, special codes, a month
 * without earnings, repeated use of one calculator and the inputs that stop the calculation.
 */
#include "pay/payroll_calc.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/errors.h"
#include "pay_test_support.h"
#include "tests/support/error_matchers.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;
using test::WorkedEmployee;
using testing::ThrowsStop;

// The items expected non-zero; every other item must be 0.
using ItemCents = std::map<std::size_t, std::string>;

// The calculator is built from scale_, and members are initialised in the order they are declared,
// so scale_ has to stay ahead of calc_.
class PayrollCalcTest : public ::testing::Test {
 protected:
  // Returns a reference into month_, which the next call overwrites. A test that compares two runs
  // must copy the first result, as those below do by storing a PayItems value.
  const PayItems& Run(const PayRecord& record, PayPeriod period = {11, 2013},
                      StaffCategory staff = StaffCategory::kTeaching) {
    month_ = calc_.Compute(record, PayrollCalc::RulesFor(period, staff));
    return month_.items;
  }

  // Needs a Run beforehand. It walks over all items and not just the expected ones, so an amount
  // in an unexpected place fails too. The comparison is on cents, which hides differences too
  // small to print.
  void ExpectItems(const ItemCents& expected) {
    for (std::size_t i = 0; i < month_.items.size(); ++i) {
      const auto it = expected.find(i);
      EXPECT_EQ(Cents(month_.items[i]), it == expected.end() ? "0.00" : it->second) << "item " << i;
    }
  }

  const UnifiedScale scale_ = BuildUnifiedScale();
  const PayrollCalc calc_{scale_};
  SchoolsMonth month_;
};

TEST_F(PayrollCalcTest, WorkedEmployeeItemByItem) {
  Run(WorkedEmployee());
  ExpectItems(test::WorkedEmployeeItems());
  EXPECT_EQ(Cents(month_.bases.oldBasic), "1305.00");
  // The old total is the basic salary plus items 4 and 10 of the old scale: 1305.00 + 85.01 +
  // 288.14 = 1678.15. The two pension bases below exceed the basic and the total by the same
  // 140.80.
  EXPECT_EQ(Cents(month_.bases.oldTotal), "1678.15");
  EXPECT_EQ(Cents(month_.bases.pensionBase), "1445.80");
  EXPECT_EQ(Cents(month_.bases.totalPensionBase), "1818.95");
  EXPECT_EQ(month_.shares, (EmployerShares{39.15_r, {}, {}, {}, {}}));
}

struct CategoryCase {
  int category;
  ItemCents items;
};

// The parameter comes in through WithParamInterface because PayrollCalcTest is already a test
// class; deriving from TestWithParam as well would bring in a second ::testing::Test base.
class WorkedEmployeeByCategory : public PayrollCalcTest,
                                 public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(WorkedEmployeeByCategory, WholeMonth) {
  PayRecord record = WorkedEmployee();
  record.Set(PayRecord::kInsuranceCategory, static_cast<std::uint8_t>(GetParam().category));
  Run(record);
  ExpectItems(GetParam().items);
}

// Item 15 varies although the recorded tax is 123.45 throughout, because the tax absorbs the
// rounding of the net to the nearest multiple of 2. In category 14 the net would be 1927.69, so
// the tax drops by 0.31 to 123.14; in category 5 it rises by 0.63 to 124.08. Item 13 follows the
// base as well: 3 % of 1305.00 is 39.15 for the worked employee, and 3 % of 1678.15 is 50.34 in
// category 2.
INSTANTIATE_TEST_SUITE_P(
    Categories, WorkedEmployeeByCategory,
    ::testing::Values(
        // Group B: TEADY and provident fund on the whole old total, half of TEADY paid back.
        CategoryCase{2,
                     {{0, "2023.00"},
                      {1, "70.00"},
                      {11, "2093.00"},
                      {13, "50.34"},
                      {14, "2143.34"},
                      {15, "122.78"},
                      {16, "53.37"},
                      {17, "73.26"},
                      {19, "100.69"},
                      {22, "88.06"},
                      {23, "121.32"},
                      {36, "41.86"},
                      {41, "601.34"},
                      {42, "1542.00"},
                      {43, "771.00"},
                      {44, "771.00"}}},
        // TSMEDE at the full rates instead of the civil-service funds.
        CategoryCase{4,
                     {{0, "2023.00"},
                      {1, "70.00"},
                      {11, "2093.00"},
                      {13, "346.20"},
                      {14, "2439.20"},
                      {15, "123.68"},
                      {17, "16.78"},
                      {25, "335.63"},
                      {26, "83.20"},
                      {27, "67.13"},
                      {28, "108.24"},
                      {29, "100.68"},
                      {36, "41.86"},
                      {41, "877.20"},
                      {42, "1562.00"},
                      {43, "781.00"},
                      {44, "781.00"}}},
        // Group A without health care, with the TSMEDE minimum pension and ΚΥΤ.
        CategoryCase{5,
                     {{0, "2023.00"},
                      {1, "70.00"},
                      {11, "2093.00"},
                      {13, "111.31"},
                      {14, "2204.31"},
                      {15, "124.08"},
                      {17, "16.78"},
                      {19, "85.76"},
                      {22, "73.13"},
                      {23, "96.43"},
                      {25, "122.03"},
                      {28, "108.24"},
                      {36, "41.86"},
                      {41, "668.31"},
                      {42, "1536.00"},
                      {43, "768.00"},
                      {44, "768.00"}}},
        // No fund at all: only the solidarity contribution (MTPY is full, so not even 1 %).
        CategoryCase{14,
                     {{0, "2023.00"},
                      {1, "70.00"},
                      {11, "2093.00"},
                      {14, "2093.00"},
                      {15, "123.14"},
                      {36, "41.86"},
                      {41, "165.00"},
                      {42, "1928.00"},
                      {43, "964.00"},
                      {44, "964.00"}}}));

TEST_F(PayrollCalcTest, AdministrativeStaffHaveNoTeachingItemsInTheBases) {
  Run(WorkedEmployee(), {11, 2013}, StaffCategory::kAdministrative);
  EXPECT_EQ(Cents(month_.bases.oldBasic), "1305.00");
  // Without items 4 and 10 the total falls back to the basic salary. That basic is unchanged,
  // since ΠΕ70 gets the same old-scale supplement in either staff category.
  EXPECT_EQ(Cents(month_.bases.oldTotal), "1305.00");
  EXPECT_EQ(Cents(month_.items[17]), "58.33");  // 50.00 x 1 % + 1445.80 x 4 %
  EXPECT_EQ(Cents(month_.items[0]), "2023.00");
}

TEST_F(PayrollCalcTest, ThirdChildMovesOnlyTheContributionsOnTheSubtotal) {
  const PayItems two = Run(WorkedEmployee());
  PayRecord record = WorkedEmployee();
  record.Set(PayRecord::kChildren, 3);
  const PayItems three = Run(record);
  EXPECT_EQ(Cents(two[1]), "70.00");
  EXPECT_EQ(Cents(three[1]), "120.00");
  // The extra 50.00 raises the subtotal and the contributions taken on it. The items in the next
  // loop rest on old-scale amounts, which the number of children does not alter, so they must be
  // equal to the last bit.
  for (const std::size_t changed : {11, 16, 22, 36}) EXPECT_GT(three[changed], two[changed]);
  for (const std::size_t same : {17, 19, 23}) EXPECT_EQ(three[same], two[same]);
}

TEST_F(PayrollCalcTest, RecordDeductionsAndLoansAsStored) {
  PayRecord record = WorkedEmployee();
  record.Set(PayRecord::kMtNewAmount, 10.005_r);
  record.Set(PayRecord::kTeadyNewAmount, 20_r);
  // Amounts 1 to 8 identify the slots. The date given to the loans lies far before the pay period,
  // yet the amounts are still expected: the calculation does not drop a loan because of its date.
  for (int slot = 0; slot < PayRecord::kLoanCount; ++slot)
    record.SetLoan(slot, {Real48::FromInt(slot + 1), {1, 1, 2000}, "X"});  // long expired
  const PayItems& items = Run(record);
  EXPECT_EQ(items[18], 10.005_r);
  EXPECT_EQ(items[20], 20_r);
  // Slots do not map to consecutive items: slot 0 goes to item 39 and slot 7 to 37, with item 36
  // between the others already taken by the solidarity contribution.
  const std::size_t loanItems[] = {39, 30, 31, 32, 33, 34, 35, 37};
  for (int slot = 0; slot < PayRecord::kLoanCount; ++slot)
    EXPECT_EQ(items[loanItems[slot]], Real48::FromInt(slot + 1)) << "slot " << slot;
}

TEST_F(PayrollCalcTest, RecordedTaxIsRoundedToCentsFirst) {
  const PayItems worked = Run(WorkedEmployee());
  PayRecord record = WorkedEmployee();
  // 123.446 rounds to 123.45, the worked employee's own tax, so the complete set of items has to
  // match.
  record.Set(PayRecord::kMonthlyTax, 123.446_r);
  EXPECT_EQ(Run(record), worked);
}

TEST_F(PayrollCalcTest, MonthWithheldPaysNothing) {
  PayRecord record = WorkedEmployee();
  record.Set(PayRecord::kMonthWithheld, 1);
  // The loan and the new-appointee amount are set so that the table below can show them being
  // cleared along with the regular deductions.
  record.SetLoan(3, {50_r, {}, ""});
  record.Set(PayRecord::kMtNewAmount, 5_r);
  Run(record);
  // Item 39 takes the full 2093.00 and is counted in the total of item 41, so the net and its
  // halves are zero. The gross equals the subtotal because the employer's 39.15 is removed as
  // well.
  ExpectItems({{0, "2023.00"},
               {1, "70.00"},
               {11, "2093.00"},
               {14, "2093.00"},
               {39, "2093.00"},
               {41, "2093.00"}});
  EXPECT_EQ(month_.shares, EmployerShares{});
}

TEST_F(PayrollCalcTest, CodeAlphaWithholdsEverythingButTheEmployerShare) {
  PayRecord record = WorkedEmployee();
  // The code is one letter among others here, so it has to be searched for within the field and
  // not compared with the whole of it.
  record.Set(PayRecord::kSpecialCodes, "Τα"_cp);
  Run(record);
  ExpectItems({{0, "2023.00"},
               {1, "70.00"},
               {11, "2093.00"},
               {13, "39.15"},
               {14, "2132.15"},
               {19, "39.15"},
               {39, "2093.00"},
               {41, "2132.15"}});
  // Unlike a withheld month, this case keeps the employer's share: the same 39.15 appears in items
  // 13 and 19 and remains in the shares.
  EXPECT_EQ(Cents(month_.shares.employerTeadyShare), "39.15");
}

TEST_F(PayrollCalcTest, MonthWithheldAndCodeAlphaTogether) {
  PayRecord record = WorkedEmployee();
  record.Set(PayRecord::kMonthWithheld, 1);
  record.Set(PayRecord::kSpecialCodes, "α"_cp);
  // With the contributions already at zero, code α has nothing to put in item 19, and the result
  // is that of a withheld month alone.
  Run(record);
  ExpectItems({{0, "2023.00"},
               {1, "70.00"},
               {11, "2093.00"},
               {14, "2093.00"},
               {39, "2093.00"},
               {41, "2093.00"}});
}

TEST_F(PayrollCalcTest, CapitalAlphaIsNotCodeAlpha) {
  PayRecord record = WorkedEmployee();
  // The capital and the small letter are different bytes in code page 737, so the search must not
  // ignore case. The net stays that of the worked employee.
  record.Set(PayRecord::kSpecialCodes, "Α"_cp);
  EXPECT_EQ(Cents(Run(record)[42]), "1596.00");
}

// ΥΕ grade Β has no scale entry: no earnings, but the old-scale contributions are withheld.
TEST_F(PayrollCalcTest, NoEarningsGiveANegativeNet) {
  PayRecord record = WorkedEmployee();
  record.Set(PayRecord::kBranch, "ΥΕ16"_cp);
  // Removes the family allowance as well, which brings the subtotal to exactly zero. The tax, the
  // 10 and the loan of 25 set below are then not withheld.
  record.Set(PayRecord::kChildren, 0);
  record.Set(PayRecord::kMtNewAmount, 10_r);
  record.SetLoan(1, {25_r, {}, ""});
  record.Set(PayRecord::kTsmedePension, 150_r);
  Run(record);
  // The employer item is 3 % of the old basic of 967, that is 29.01, and with no earnings it is
  // the entire gross. Subtracting 226.59 leaves -197.58, which is not rounded to a multiple of 2
  // and is still halved.
  ExpectItems({{13, "29.01"},
               {14, "29.01"},
               {17, "48.54"},
               {19, "65.48"},
               {22, "38.68"},
               {23, "73.89"},
               {41, "226.59"},
               {42, "-197.58"},
               {43, "-98.79"},
               {44, "-98.79"}});
}

TEST_F(PayrollCalcTest, NothingSurvivesFromThePreviousEmployee) {
  // Category 4 fills items 25 to 29, which the worked employee leaves at zero, and the loan fills
  // item 39, so leftovers from this run would be visible in the next.
  PayRecord engineer = WorkedEmployee();
  engineer.Set(PayRecord::kInsuranceCategory, 4);
  engineer.SetLoan(0, {40_r, {}, ""});
  Run(engineer);
  // A second calculator that has seen no other employee gives the expected result, and the items
  // are copied out before it goes away.
  const PayItems fresh = [&] {
    const PayrollCalc other(scale_);
    return other
        .Compute(WorkedEmployee(), PayrollCalc::RulesFor({11, 2013}, StaffCategory::kTeaching))
        .items;
  }();
  EXPECT_EQ(Run(WorkedEmployee()), fresh);
  EXPECT_EQ(month_.shares, (EmployerShares{39.15_r, {}, {}, {}, {}}));
}

TEST_F(PayrollCalcTest, StopCodes) {
  struct Case {
    std::string branch;
    char grade;
    int code;
  };
  // Latin letters that look like Greek ones are refused both in the branch and in the grade. The
  // leading blank stops the month here although the old-scale parser by itself accepts it.
  const Case cases[] = {
      {" ΠΕ70"_cp, Cp737Char("Β"), stop_code::kBadBranch},
      {"PE70", Cp737Char("Β"), stop_code::kBadBranch},
      {"ΠΕ70"_cp, 'B', stop_code::kBadGrade},
      {"ΠΕ70"_cp, Cp737Char("Ζ"), stop_code::kBadGrade},
      {"ΠΕ7Χ"_cp, Cp737Char("Β"), stop_code::kBadBranch},  // specialty is not a number
  };
  const auto compute = [this](const std::string& branch, char grade) {
    PayRecord record = WorkedEmployee();
    record.Set(PayRecord::kBranch, branch);
    record.Set(PayRecord::kGrade, grade);
    // The record is captured by value because the local one is gone by the time the matcher calls
    // the returned function.
    return [this, record] {
      calc_.Compute(record, PayrollCalc::RulesFor({11, 2013}, StaffCategory::kTeaching));
    };
  };
  for (const Case& c : cases)
    EXPECT_THAT(compute(c.branch, c.grade), ThrowsStop(c.code)) << cp737::ToUtf8(c.branch);
  // The same helper with valid values must run through, which ties the stops above to the branch
  // and grade and not to the rest of the record.
  EXPECT_NO_THROW(compute("ΠΕ70"_cp, Cp737Char("Β"))());
}

}  // namespace
}  // namespace payroll
