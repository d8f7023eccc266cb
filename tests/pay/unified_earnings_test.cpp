/*
 * Runs the UnifiedEarnings pass on a marked PayItems array and compares single items with expected
 * amounts. A case starts from the inputs of Pe70GradeB, changes the fields it is about and passes
 * them to the fixture's Run together with a reference month. FamilyAllowance needs neither scale
 * nor date and is called directly. Rejected inputs end in StopProgram, whose code shows which
 * check came first.
 */
#include "pay/unified_earnings.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "pay_test_support.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;
using test::RefOf;

// ΠΕ, grade Β, step 3, two children: 2023.00 basic salary and 70.00 family allowance.
UnifiedInputs Pe70GradeB() {
  UnifiedInputs in;
  in.branch = "ΠΕ70"_cpv;
  in.grade = Cp737Char("Β");
  in.step = 3;
  in.children = 2;
  return in;
}

class UnifiedEarningsTest : public ::testing::Test {
 protected:
  // November 2013 is a month in which the personal difference cases below expect nothing in items
  // 0 and 3, so a test that omits the date sees the plain basic salary.
  PayItems Run(const UnifiedInputs& in, DateDMY ref = RefOf(11, 2013)) {
    PayItems items;
    items.fill(99_r);  // what the pass does not own must survive, what it owns must be set
    UnifiedEarnings(in, scale_, ref, std::span(items).first<kEarningSlots>());
    return items;
  }
  const UnifiedScale scale_ = BuildUnifiedScale();
};

TEST_F(UnifiedEarningsTest, WritesItsItemsAndLeavesTheSubtotal) {
  UnifiedInputs in = Pe70GradeB();
  // Three different amounts, so that two exchanged items would show up.
  in.borderAllowance = 12.34_r;
  in.item6Amount = 5.67_r;
  in.positionAllowance = 100.10_r;
  const PayItems items = Run(in);
  EXPECT_EQ(Cents(items[0]), "2023.00");
  EXPECT_EQ(Cents(items[1]), "70.00");
  EXPECT_EQ(Cents(items[3]), "0.00");
  EXPECT_EQ(items[5], 12.34_r);
  EXPECT_EQ(items[6], 5.67_r);
  EXPECT_EQ(items[7], 100.10_r);
  // Run put 99 in these items beforehand, so a zero proves that the pass wrote them.
  for (const std::size_t zero : {2, 4, 8, 9, 10, 12}) EXPECT_TRUE(items[zero].IsZero()) << zero;
  EXPECT_EQ(items[11], 99_r);
  EXPECT_EQ(items[13], 99_r);
}

struct DifferenceCase {
  const char* difference;
  int month;
  int year;
  const char* basic;      // item 0
  const char* reduction;  // item 3
};

class PersonalDifference : public UnifiedEarningsTest,
                           public ::testing::WithParamInterface<DifferenceCase> {};

TEST_P(PersonalDifference, PhasesOutByNovember2013) {
  const DifferenceCase& c = GetParam();
  UnifiedInputs in = Pe70GradeB();
  in.personalDifference = Real48::FromDecimal(c.difference);
  const PayItems items = Run(in, RefOf(c.month, c.year));
  EXPECT_EQ(Cents(items[0]), c.basic);
  EXPECT_EQ(Cents(items[3]), c.reduction);
}

// A negative difference lowers item 0 and a positive one goes to item 3. With -150, November 2011
// takes 100.00 off 2023.00 and November 2012 takes 50.00. The share is rounded before it is added:
// half of -50.01 is -25.005, which becomes -25.01 and leaves 1997.99.
INSTANTIATE_TEST_SUITE_P(
    ByDateAndSize, PersonalDifference,
    ::testing::Values(
        // Large negative: two thirds, then a third, then nothing.
        DifferenceCase{"-150", 10, 2011, "2023.00", "0.00"},
        DifferenceCase{"-150", 11, 2011, "1923.00", "0.00"},
        DifferenceCase{"-150", 10, 2012, "1923.00", "0.00"},
        DifferenceCase{"-150", 11, 2012, "1973.00", "0.00"},
        DifferenceCase{"-150", 11, 2013, "2023.00", "0.00"},
        // Thirds round to cents: -100.01 * 2 / 3 = -66.673...
        DifferenceCase{"-100.01", 11, 2011, "1956.33", "0.00"},
        DifferenceCase{"-100.01", 11, 2012, "1989.66", "0.00"},
        // Exactly -100 belongs to the small band: halved for the first year only.
        DifferenceCase{"-100", 11, 2011, "1973.00", "0.00"},
        DifferenceCase{"-80", 10, 2011, "2023.00", "0.00"},
        DifferenceCase{"-80", 11, 2011, "1983.00", "0.00"},
        DifferenceCase{"-80", 11, 2012, "2023.00", "0.00"},
        DifferenceCase{"-50.01", 11, 2011, "1997.99", "0.00"},
        // Within 50 euros nothing happens.
        DifferenceCase{"-50", 11, 2011, "2023.00", "0.00"},
        DifferenceCase{"0", 11, 2011, "2023.00", "0.00"},
        // Positive: paid whole, then half, then nothing.
        DifferenceCase{"120.50", 10, 2011, "2023.00", "0.00"},
        DifferenceCase{"120.50", 11, 2011, "2023.00", "120.50"},
        DifferenceCase{"120.50", 11, 2012, "2023.00", "60.25"},
        DifferenceCase{"120.55", 11, 2012, "2023.00", "60.28"},
        DifferenceCase{"120.50", 11, 2013, "2023.00", "0.00"}));

struct ChildrenCase {
  int children;
  int allowance;
};

class FamilyAllowanceTable : public ::testing::TestWithParam<ChildrenCase> {};

TEST_P(FamilyAllowanceTable, ByNumberOfChildren) {
  EXPECT_EQ(FamilyAllowance(GetParam().children), Real48::FromInt(GetParam().allowance));
}

// From the fourth child on, each one adds 70: 170 + 3 * 70 = 380 for seven, and 170 + 251 * 70 =
// 17740 for 255.
INSTANTIATE_TEST_SUITE_P(Children, FamilyAllowanceTable,
                         ::testing::Values(ChildrenCase{0, 0}, ChildrenCase{1, 50},
                                           ChildrenCase{2, 70}, ChildrenCase{3, 120},
                                           ChildrenCase{4, 170}, ChildrenCase{5, 240},
                                           ChildrenCase{7, 380}, ChildrenCase{255, 17740}));

TEST_F(UnifiedEarningsTest, MissingScaleEntryIsZeroNotAnError) {
  UnifiedInputs in = Pe70GradeB();
  // The scale has no amounts for ΥΕ in grade Β, so the lookup itself gives the zero.
  in.branch = "ΥΕ16"_cpv;
  EXPECT_TRUE(Run(in)[0].IsZero());
}

TEST_F(UnifiedEarningsTest, StepOutsideTheScaleGivesNoBasicSalary) {
  UnifiedInputs in = Pe70GradeB();
  in.personalDifference = -80_r;
  // This row has amounts for steps 0 to 8, so 9 is the first step without one. Item 0 is then 0
  // plus half of -80; it goes negative and is not held at zero.
  for (const int step : {9, 200, 255}) {
    in.step = step;
    const PayItems items = Run(in, RefOf(11, 2011));
    EXPECT_EQ(Cents(items[0]), "-40.00") << step;  // the difference still applies
    EXPECT_EQ(Cents(items[1]), "70.00") << step;
  }
}

TEST_F(UnifiedEarningsTest, CategoryIsCheckedBeforeTheGrade) {
  UnifiedInputs in = Pe70GradeB();
  in.branch = " ΠΕ70"_cpv;
  // Both inputs are bad here, and the branch code must win. Once the branch is corrected below,
  // the same grade is what stops the pass.
  in.grade = 'X';
  try {
    Run(in);
    FAIL() << "no stop";
  } catch (const StopProgram& stop) {
    EXPECT_EQ(stop.Code(), stop_code::kBadBranch);
  }
  in.branch = "ΠΕ70"_cpv;
  try {
    Run(in);
    FAIL() << "no stop";
  } catch (const StopProgram& stop) {
    EXPECT_EQ(stop.Code(), stop_code::kBadGrade);
  }
}

}  // namespace
}  // namespace payroll
