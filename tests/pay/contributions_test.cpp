/*
 * Checks the contributions step on one worked employee, from the old-scale bases to the single
 * items and the employer's shares. The fixture fills the earnings and derives the bases from them;
 * a test then changes the inputs or a base, calls Run, and reads both the returned shares and the
 * items written back into the same array. Tables cover the insurance categories and the dated
 * ceilings. A last test compares two ways of taking one percent bit for bit.
 */
#include "pay/contributions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "pay/insurance.h"
#include "pay_test_support.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;
using test::RefOf;

// The worked employee at the contributions step: old-scale items (basic 1305.00, old items 4
// and 10 of teaching staff, class amount 50.00) and the unified subtotal 2093.00 in item 11.
class ContributionsTest : public ::testing::Test {
 protected:
  // The items must be set before the bases are taken from them. The bases are not recomputed
  // later, so a test that changes an item afterwards leaves them as they were.
  ContributionsTest() {
    items_[0] = 1305_r;
    items_[4] = 85.01_r;
    items_[10] = 288.14_r;
    items_[11] = 2093_r;
    items_[12] = 50_r;
    bases_ = BasesFromOldScale(std::span(items_).first<kEarningSlots>());
    in_.mtpyFull = true;
    in_.teadyMember = true;
  }

  // The array is both the source of the earnings and the target of the results, so the changes to
  // in_ and bases_ must come before the call. The date matters only through the rules chosen for
  // it.
  EmployerShares Run(DateDMY ref = RefOf(11, 2013)) {
    return Contributions(in_, bases_, std::span(items_).first<kEarningSlots>(),
                         ContributionRulesFor(ref), items_);
  }

  // Zeroed, so the slots the constructor does not fill start at 0.
  PayItems items_{};
  ContributionBases bases_;
  ContributionInputs in_;
};

// The old total is 1305.00 + 85.01 + 288.14 = 1678.15; neither the class amount nor item 11 is in
// it. Each pension base lies 140.80 above its counterpart: 1445.80 over the basic, 1818.95 over
// the total.
TEST_F(ContributionsTest, BasesFromTheOldScale) {
  EXPECT_EQ(Cents(bases_.oldBasic), "1305.00");
  EXPECT_EQ(Cents(bases_.oldTotal), "1678.15");
  EXPECT_EQ(Cents(bases_.pensionBase), "1445.80");
  EXPECT_EQ(Cents(bases_.totalPensionBase), "1818.95");
}

// One row per category and mtpyFull setting, with the amounts expected for the worked employee in
// the default month.
struct CategoryCase {
  int category;
  bool mtpyFull;
  const char* healthCare;  // item 16
  const char* mtpy;        // item 17
  const char* teady;       // item 19
  const char* teadyShare;
  const char* providentFund;  // item 22
  const char* pension;        // item 23
};

class ByInsuranceCategory : public ContributionsTest,
                            public ::testing::WithParamInterface<CategoryCase> {};

TEST_P(ByInsuranceCategory, Items) {
  const CategoryCase& c = GetParam();
  in_.insuranceCategory = c.category;
  in_.mtpyFull = c.mtpyFull;
  const EmployerShares shares = Run();
  EXPECT_EQ(Cents(items_[16]), c.healthCare);
  EXPECT_EQ(Cents(items_[17]), c.mtpy);
  EXPECT_EQ(Cents(items_[19]), c.teady);
  EXPECT_EQ(Cents(shares.employerTeadyShare), c.teadyShare);
  EXPECT_EQ(Cents(items_[22]), c.providentFund);
  EXPECT_EQ(Cents(items_[23]), c.pension);
  EXPECT_EQ(Cents(items_[36]), "41.86");  // 2 % of the subtotal, for everybody
  EXPECT_TRUE(items_[38].IsZero());
}

// In category 0, health care is 2.55 % of 2093.00, the TEADY share 3 % of 1305.00, and item 19
// twice that share plus 2 % of the other 373.15: 78.30 + 7.46 = 85.76. Item 22 is 52.20 + 20.93,
// and item 23 is 6.67 % of 1445.80. Category 2 applies such rates to the whole old total or total
// pension base. The 16.78 in item 17 is 1 % of 1678.15; mtpyFull raises it in categories 0 to 2
// but clears it in 14.
INSTANTIATE_TEST_SUITE_P(
    Categories, ByInsuranceCategory,
    ::testing::Values(CategoryCase{0, true, "53.37", "62.06", "85.76", "39.15", "73.13", "96.43"},
                      CategoryCase{1, true, "53.37", "62.06", "85.76", "39.15", "73.13", "96.43"},
                      CategoryCase{0, false, "53.37", "16.78", "85.76", "39.15", "73.13", "96.43"},
                      CategoryCase{2, true, "53.37", "73.26", "100.69", "50.34", "88.06", "121.32"},
                      CategoryCase{3, true, "53.37", "16.78", "85.76", "39.15", "73.13", "96.43"},
                      CategoryCase{4, true, "0.00", "16.78", "0.00", "0.00", "0.00", "0.00"},
                      CategoryCase{5, true, "0.00", "16.78", "85.76", "39.15", "73.13", "96.43"},
                      CategoryCase{7, true, "53.37", "16.78", "85.76", "39.15", "73.13", "96.43"},
                      CategoryCase{11, true, "0.00", "16.78", "0.00", "0.00", "0.00", "0.00"},
                      CategoryCase{13, true, "53.37", "16.78", "85.76", "39.15", "73.13", "96.43"},
                      CategoryCase{14, true, "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
                      CategoryCase{14, false, "0.00", "16.78", "0.00", "0.00", "0.00", "0.00"},
                      CategoryCase{255, false, "0.00", "16.78", "0.00", "0.00", "0.00", "0.00"}));

// Item 13 is the sum of the rounded shares: 223.70 + 72.16 + 50.34 = 346.20. Item 29 is twice the
// rounded 50.34, hence 100.68, where 6 % of 1678.15 taken at once would round to 100.69.
TEST_F(ContributionsTest, EmployerContributionsFormItem13) {
  in_.insuranceCategory = 4;  // TSMEDE shares on top of no TEADY share
  const EmployerShares shares = Run();
  EXPECT_EQ(Cents(shares.employerShare25), "223.70");
  EXPECT_EQ(Cents(shares.employerShare28), "72.16");
  EXPECT_EQ(Cents(shares.employerShare29), "50.34");
  EXPECT_EQ(Cents(items_[13]), "346.20");
  EXPECT_EQ(Cents(items_[25]), "335.63");
  EXPECT_EQ(Cents(items_[26]), "83.20");
  EXPECT_EQ(Cents(items_[27]), "67.13");
  EXPECT_EQ(Cents(items_[28]), "108.24");
  EXPECT_EQ(Cents(items_[29]), "100.68");
}

// The buy-back flag is set on purpose: without TEADY there is nothing to take half of, so item 21
// stays 0 as well.
TEST_F(ContributionsTest, NoTeadyForNonMembers) {
  in_.teadyMember = false;
  in_.teadyBuyBack = true;
  const EmployerShares shares = Run();
  EXPECT_TRUE(items_[19].IsZero());
  EXPECT_TRUE(items_[21].IsZero());
  EXPECT_TRUE(shares.employerTeadyShare.IsZero());
  EXPECT_TRUE(items_[13].IsZero());
}

// Half of the 85.76 in item 19.
TEST_F(ContributionsTest, BuyBackIsHalfOfTeady) {
  in_.teadyBuyBack = true;
  Run();
  EXPECT_EQ(Cents(items_[21]), "42.88");
}

// The uncapped amount would be 65.25; the employer has no share in it, so item 13 is 0 too.
TEST_F(ContributionsTest, NewAppointeePaysItem24InsteadOfTeady) {
  in_.newlyInsured = true;
  const EmployerShares shares = Run();
  EXPECT_TRUE(items_[19].IsZero());
  EXPECT_TRUE(shares.employerTeadyShare.IsZero());
  EXPECT_EQ(Cents(items_[24]), "62.00");  // 5 % of 1305.00 capped
  EXPECT_TRUE(items_[13].IsZero());
}

// Item 24 has a second use: for an employee who is not newly insured it holds alimony plus
// seizure.
TEST_F(ContributionsTest, AlimonyAndSeizureOtherwise) {
  in_.alimony = 100_r;
  in_.seizure = 50.50_r;
  Run();
  EXPECT_EQ(Cents(items_[24]), "150.50");
}

// The second Run works on the items the first one left, so item 19 has to be overwritten, not
// added to.
TEST_F(ContributionsTest, TeadyOnAllowancesFromJuly2004) {
  Run(RefOf(6, 2004));
  EXPECT_EQ(Cents(items_[19]), "78.30");  // 39.15 twice, no 2 % part
  Run(RefOf(7, 2004));
  EXPECT_EQ(Cents(items_[19]), "85.76");
}

// Only the total in item 13 is suppressed here; the returned share keeps its value.
TEST_F(ContributionsTest, MonthWithheldPaysNoEmployerContributions) {
  in_.monthWithheld = true;
  const EmployerShares shares = Run();
  EXPECT_TRUE(items_[13].IsZero());
  EXPECT_EQ(Cents(shares.employerTeadyShare),
            "39.15");  // cleared by the month's computation itself
}

struct ProvidentCase {
  int month;
  int year;
  const char* ceiling;
  const char* capped;  // item 22 with a basic salary of 3000.00: the cap plus 20.93
};

class ProvidentFundCap : public ContributionsTest,
                         public ::testing::WithParamInterface<ProvidentCase> {};

TEST_P(ProvidentFundCap, DatedCeilings) {
  const ProvidentCase& c = GetParam();
  EXPECT_EQ(Cents(ProvidentFundCeiling(RefOf(c.month, c.year))), c.ceiling);
  // Only this base is raised, above the highest ceiling in the table, so the cap applies in every
  // row. Item 11 is unchanged, which keeps the 1 % part at 20.93.
  bases_.oldBasic = 3000_r;
  Run(RefOf(c.month, c.year));
  EXPECT_EQ(Cents(items_[22]), c.capped);
}

// Item 22 is 4 % of the ceiling plus 20.93: 82.20 + 20.93 = 103.13 for 2055.00. The first two rows
// sit on either side of a new year, and the last two show the ceiling unchanged from 2010 to 2013.
INSTANTIATE_TEST_SUITE_P(Years, ProvidentFundCap,
                         ::testing::Values(ProvidentCase{12, 2005, "2055.00", "103.13"},
                                           ProvidentCase{1, 2006, "2157.75", "107.24"},
                                           ProvidentCase{6, 2007, "2265.64", "111.56"},
                                           ProvidentCase{6, 2008, "2378.92", "116.09"},
                                           ProvidentCase{12, 2009, "2497.87", "120.84"},
                                           ProvidentCase{1, 2010, "2622.76", "125.84"},
                                           ProvidentCase{11, 2013, "2622.76", "125.84"}));

// The division alone against the rate's composed form, over any bit pattern.
TEST(OnePercent, EqualsTimesOneDividedByHundred) {
  // The fixed seed repeats the same values in every run, so a failure can be reproduced.
  std::mt19937_64 random(5);
  for (int i = 0; i < 200'000; ++i) {
    Real48::Bytes b;
    for (std::uint8_t& byte : b) byte = static_cast<std::uint8_t>(random());
    const Real48 x = Real48::FromBytes(b);
    ASSERT_EQ(OnePercent(x).ToBytes(), Percent(x, 1_r).ToBytes()) << x.ToFixed(12);
  }
}

}  // namespace
}  // namespace payroll
