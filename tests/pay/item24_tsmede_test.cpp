/*
 * Checks three calculations on their own, without the whole contributions step: the dated ceiling,
 * item 24 with its employer share, and the TSMEDE items with theirs. Each has a table of worked
 * rows whose decimal texts are turned into Real48 and whose results are compared as cents. Plain
 * tests beside the tables cover what the rows do not show, such as exact rounding and a month
 * without earnings.
 */
#include "pay/item24_tsmede.h"

#include <gtest/gtest.h>

#include "pay_test_support.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;
using test::RefOf;

struct CeilingCase {
  int month;
  int year;
  const char* euros;
};

class Ceiling : public ::testing::TestWithParam<CeilingCase> {};

TEST_P(Ceiling, ByYearOfThePayDate) {
  const CeilingCase& c = GetParam();
  EXPECT_EQ(Cents(ContributionCeiling(RefOf(c.month, c.year))), c.euros);
}

// Neighbouring rows for December and January pin the change to the first month of the year. Before
// 1997 the ceiling is 0, and the 2003 amount still holds in 2012.
INSTANTIATE_TEST_SUITE_P(
    Years, Ceiling,
    ::testing::Values(CeilingCase{12, 1996, "0.00"}, CeilingCase{1, 1997, "50.48"},
                      CeilingCase{12, 1997, "50.48"}, CeilingCase{1, 1998, "52.00"},
                      CeilingCase{6, 1999, "53.76"}, CeilingCase{6, 2000, "55.52"},
                      CeilingCase{6, 2001, "57.38"}, CeilingCase{12, 2002, "59.59"},
                      CeilingCase{1, 2003, "62.00"}, CeilingCase{6, 2012, "62.00"}));

TEST(Ceiling, DrachmaAmountsAreConvertedToCents) {
  EXPECT_EQ(ContributionCeiling(RefOf(6, 1997)), Round2(17200_r / 340.75_r));
  EXPECT_EQ(ContributionCeiling(RefOf(6, 2013)), Round2(61.9975_r));
}

// The old basic and old total differ in every row, so an amount computed from the wrong one shows
// up.
struct Item24Case {
  int category;
  bool newlyInsured;
  const char* oldBasic;
  const char* oldTotal;
  int month;
  int year;
  const char* amount;
  const char* employerShare;
};

class Item24 : public ::testing::TestWithParam<Item24Case> {};

TEST_P(Item24, AmountAndEmployerShare) {
  const Item24Case& c = GetParam();
  // Alimony and seizure are passed in every row, so the newly insured rows also prove that they
  // are ignored there.
  const Item24Result r =
      ComputeItem24({c.category, c.newlyInsured, Real48::FromDecimal(c.oldBasic),
                     Real48::FromDecimal(c.oldTotal), 100_r, 50.50_r, RefOf(c.month, c.year)});
  EXPECT_EQ(Cents(r.amount), c.amount);
  EXPECT_EQ(Cents(r.employerShare), c.employerShare);
}

// Categories 0 and 13 pay 5 % of the old basic up to the ceiling, with no employer share. Category
// 2 pays 6 % of the old total and the employer 3 %: 1000.10 gives 60.006, so 60.01, and 30.003, so
// 30.00. Categories 4 and 14 pay nothing.
INSTANTIATE_TEST_SUITE_P(Examples, Item24,
                         ::testing::Values(
                             // 5 % of 1500 is 75.00, above the ceiling.
                             Item24Case{0, true, "1500", "1800", 6, 2012, "62.00", "0.00"},
                             Item24Case{0, true, "1500", "1800", 6, 1999, "53.76", "0.00"},
                             Item24Case{13, true, "1000", "1800", 6, 2012, "50.00", "0.00"},
                             Item24Case{2, true, "1500", "1000", 6, 2012, "60.00", "30.00"},
                             Item24Case{2, true, "1500", "1000.10", 6, 2012, "60.01", "30.00"},
                             Item24Case{4, true, "1500", "1000", 6, 2012, "0.00", "0.00"},
                             Item24Case{14, true, "1500", "1000", 6, 2012, "0.00", "0.00"},
                             // Not newly insured: alimony and seizure, whatever the category.
                             Item24Case{0, false, "1500", "1000", 6, 2012, "150.50", "0.00"},
                             Item24Case{2, false, "1500", "1000", 6, 2012, "150.50", "0.00"},
                             Item24Case{200, false, "1500", "1000", 6, 2012, "150.50", "0.00"}));

// The sum 0.006 would become 0.01 if rounded to cents, so only an unrounded result passes.
TEST(Item24, AlimonyAndSeizureAreNotRounded) {
  const Item24Result r =
      ComputeItem24({0, false, 1500_r, 1000_r, 0.005_r, 0.001_r, RefOf(6, 2012)});
  EXPECT_EQ(r.amount, 0.005_r + 0.001_r);
}

// The inputs that vary come first, then the five items, then the employer's shares of items 25, 28
// and 29.
struct TsmedeCase {
  int category;
  const char* pension;  // T
  bool tau;
  const char* item25;
  const char* item26;
  const char* item27;
  const char* item28;
  const char* item29;
  const char* share25;
  const char* share28;
  const char* share29;
};

class Tsmede : public ::testing::TestWithParam<TsmedeCase> {};

TEST_P(Tsmede, ItemsAndEmployerShares) {
  const TsmedeCase& c = GetParam();
  const TsmedeResult r =
      ComputeTsmede({c.category, 1000_r, Real48::FromDecimal(c.pension), c.tau, 2093_r});
  EXPECT_EQ(Cents(r.pension), c.item25);
  EXPECT_EQ(Cents(r.special), c.item26);
  EXPECT_EQ(Cents(r.lumpSum), c.item27);
  EXPECT_EQ(Cents(r.kyt), c.item28);
  EXPECT_EQ(Cents(r.supplementary), c.item29);
  EXPECT_EQ(Cents(r.employerShare25), c.share25);
  EXPECT_EQ(Cents(r.employerShare28), c.share28);
  EXPECT_EQ(Cents(r.employerShare29), c.share29);
}

// The old total is 1000.00 throughout.
INSTANTIATE_TEST_SUITE_P(
    Categories, Tsmede,
    ::testing::Values(
        TsmedeCase{4, "0", false, "200.00", "83.20", "40.00", "64.50", "60.00", "133.30", "43.00",
                   "30.00"},
        // T = 5 is the reduced rate: 66.70 x 3.34 / 6.67 and half the supplementary part.
        TsmedeCase{4, "5", false, "166.70", "83.20", "40.00", "64.50", "45.00", "133.30", "43.00",
                   "30.00"},
        TsmedeCase{6, "0", false, "200.00", "58.24", "40.00", "64.50", "60.00", "133.30", "43.00",
                   "30.00"},
        TsmedeCase{6, "0", true, "200.00", "0.00", "40.00", "64.50", "60.00", "133.30", "43.00",
                   "30.00"},
        TsmedeCase{3, "0", false, "122.03", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        TsmedeCase{3, "150", false, "150.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                   "0.00"},
        TsmedeCase{3, "8", false, "122.03", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        TsmedeCase{3, "5", false, "61.11", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        TsmedeCase{5, "0", false, "122.03", "0.00", "0.00", "64.50", "0.00", "0.00", "43.00",
                   "0.00"},
        TsmedeCase{0, "150", false, "150.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                   "0.00"},
        TsmedeCase{0, "10", false, "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
        TsmedeCase{14, "150", false, "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                   "0.00"}));

// Only the last input, the subtotal, is zero. The old total and T = 150 stay set, and these are
// the categories that yield amounts in the table, so the zeros can come only from the missing
// earnings.
TEST(Tsmede, NothingInAMonthWithoutEarnings) {
  for (const int category : {0, 3, 4, 5, 6}) {
    const TsmedeResult r = ComputeTsmede({category, 1000_r, 150_r, false, Real48()});
    for (const Real48& amount : {r.pension, r.special, r.lumpSum, r.kyt, r.supplementary,
                                 r.employerShare25, r.employerShare28, r.employerShare29})
      EXPECT_TRUE(amount.IsZero()) << "category " << category;
  }
}

}  // namespace
}  // namespace payroll
