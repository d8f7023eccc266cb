/*
 * Pins the old pay scale with example tables: a category code is parsed into a class, a step limit
 * and a mark, the parsed class feeds the old basic salary, and the same kind of input fills the
 * month's earnings items. Parsing, basic salary and allowance cuts are tested alone first; the
 * later suites run the whole earnings pass, which writes through a span over the leading slots of
 * a PayItems array. RefOf turns a pay period into the date that selects the rules, so the tables
 * often pair the last month of one rule with the first month of the next.
 */
#include "pay/old_scale.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "pay_test_support.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;
using test::RefOf;

constexpr StaffCategory kTeaching = StaffCategory::kTeaching;
constexpr StaffCategory kAdministrative = StaffCategory::kAdministrative;

// The expected value lists the class, the step limit and the mark that ΔΕ with number 1 carries,
// in that order.
struct CodeCase {
  std::string branch;
  OldScaleClass expected;
};

class CategoryCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CategoryCode, GivesClassAndStepLimit) {
  EXPECT_EQ(ParseCategoryCode(GetParam().branch), GetParam().expected);
}

// A known suffix replaces the step limit instead of lowering it: /6 gives 16 both for ΠΕ70 (18 on
// its own) and for ΠΕ0 (17 on its own), /5 gives 17, and /4 lifts ΠΕ08 from 17 to 18. An unknown
// suffix such as /9, or a bare slash, leaves the code's own limit. Number 0 moves ΤΕ and ΠΕ to
// class 4.
INSTANTIATE_TEST_SUITE_P(
    Codes, CategoryCode,
    ::testing::Values(CodeCase{"ΥΕ16"_cp, {0, 18, false}}, CodeCase{"ΔΕ1"_cp, {1, 17, true}},
                      CodeCase{"ΔΕ01"_cp, {1, 17, true}}, CodeCase{"ΔΕ2"_cp, {1, 18, false}},
                      CodeCase{"ΤΕ0"_cp, {4, 17, false}}, CodeCase{"ΤΕ01"_cp, {2, 18, false}},
                      CodeCase{"ΠΕ0"_cp, {4, 17, false}}, CodeCase{"ΠΕ08"_cp, {3, 17, false}},
                      CodeCase{"ΠΕ12"_cp, {3, 17, false}}, CodeCase{"ΠΕ14"_cp, {3, 17, false}},
                      CodeCase{"ΠΕ70"_cp, {3, 18, false}},
                      // Only the low byte of the number counts for 8, 12 and 14: 264 = 256 + 8.
                      CodeCase{"ΠΕ264"_cp, {3, 17, false}},
                      // No number after the letters counts as 2.
                      CodeCase{"ΠΕ"_cp, {3, 18, false}}, CodeCase{"ΠΕ/6"_cp, {3, 16, false}},
                      CodeCase{"ΠΕ70/6"_cp, {3, 16, false}}, CodeCase{"ΠΕ08/4"_cp, {3, 18, false}},
                      CodeCase{"ΥΕ16/5"_cp, {0, 17, false}}, CodeCase{"ΠΕ70/9"_cp, {3, 18, false}},
                      CodeCase{"ΠΕ70/"_cp, {3, 18, false}},
                      // Blanks around the code proper do not count; only six characters are read,
                      // so a suffix in the seventh is not seen.
                      CodeCase{" ΠΕ0"_cp, {4, 17, false}}, CodeCase{"ΠΕ0 /6"_cp, {4, 16, false}},
                      CodeCase{"ΠΕ0  /6"_cp, {4, 17, false}},
                      CodeCase{"ΠΕ1234/6"_cp, {3, 18, false}},
                      // Unknown letters never reach the old scale in a run; they get the defaults.
                      CodeCase{"XX70", {3, 18, false}}));

class BadSpecialtyNumber : public ::testing::TestWithParam<std::string> {};

TEST_P(BadSpecialtyNumber, StopsWithCode7) {
  try {
    ParseCategoryCode(GetParam());
    // Reached when parsing returns normally. FAIL records the failure and leaves the test, so a
    // code that is wrongly accepted cannot pass unnoticed; the handler below then checks which
    // stop it was.
    FAIL() << "no stop";
  } catch (const StopProgram& stop) {
    EXPECT_EQ(stop.Code(), stop_code::kBadBranch);
  }
}

// What follows the letters, up to a slash, must be a plain whole number: a letter, a blank between
// digits, a lone sign and a decimal point are all refused. An absent number is different, since ΠΕ
// alone is accepted in the table above.
INSTANTIATE_TEST_SUITE_P(Rejected, BadSpecialtyNumber,
                         ::testing::Values("ΠΕ7Α"_cp, "ΠΕ7 0"_cp, "ΠΕ-"_cp, "ΠΕ+/5"_cp, "ΠΕ7.0"_cp,
                                           "ΔΕΑ"_cp));

struct BasicCase {
  std::string branch;
  int oldStep;
  StaffCategory staff;
  int month;
  int year;
  int expected;
};

class OldBasic : public ::testing::TestWithParam<BasicCase> {};

TEST_P(OldBasic, WholeEuros) {
  const BasicCase& c = GetParam();
  // The class comes from the real parser and not from a hand-built value, so an error in parsing
  // shows up here as well.
  EXPECT_EQ(OldBasicSalary(ParseCategoryCode(c.branch), c.oldStep, c.staff, RefOf(c.month, c.year)),
            Real48::FromInt(c.expected));
}

// Increments are counted down from step 18: step 10 gives 651 + 8 x 28 = 875. They do not start
// from the code's own limit, as ΔΕ1 (limit 17) and ΔΕ2 (limit 18) both begin at 1024. The two
// raises, 2.5 % and 2 %, are both taken on the amount before either: 1249 gives 31 and 25, whereas
// 2 % of 1280 would give 26. Step 255 reaches -8513 when a half is added and the fraction dropped:
// -8199.45 becomes -8198, then + 50, - 203, - 162.
INSTANTIATE_TEST_SUITE_P(
    Examples, OldBasic,
    ::testing::Values(
        // 651, increment 28, 875 x 1.37 -> 1199, + 50, + 31, + 25.
        BasicCase{"ΠΕ70"_cp, 10, kTeaching, 11, 2013, 1305},
        // Class 3 has the supplement of 50 anyway.
        BasicCase{"ΠΕ70"_cp, 10, kAdministrative, 11, 2013, 1305},
        // 875, + 50, + 23, + 19.
        BasicCase{"ΥΕ16"_cp, 10, kTeaching, 11, 2013, 967},
        // Administrative class 0 gets 29: 904 + 23 + 18.
        BasicCase{"ΥΕ16"_cp, 10, kAdministrative, 11, 2013, 945},
        // The ΔΕ-1 mark gives 50 instead of the class's 32: 1024 + 50 -> 1074 + 27 + 21.
        BasicCase{"ΔΕ1"_cp, 10, kAdministrative, 11, 2013, 1122},
        BasicCase{"ΔΕ2"_cp, 10, kAdministrative, 11, 2013, 1103},
        // Before 2008 no supplement and no raise; the first raise alone until October 2008.
        BasicCase{"ΠΕ70"_cp, 10, kTeaching, 12, 2007, 1199},
        BasicCase{"ΠΕ70"_cp, 10, kTeaching, 9, 2008, 1280},
        BasicCase{"ΠΕ70"_cp, 10, kTeaching, 10, 2008, 1305},
        // 590 in 2004: increment 25, 790 x 1.37.
        BasicCase{"ΠΕ70"_cp, 10, kTeaching, 6, 2004, 1082},
        BasicCase{"ΠΕ70"_cp, 10, kTeaching, 12, 2003, 0},
        // Steps above 18 are counted as stored: the amount falls, and goes negative.
        BasicCase{"ΠΕ70"_cp, 20, kTeaching, 11, 2013, 904},
        BasicCase{"ΠΕ70"_cp, 255, kTeaching, 11, 2013, -8513}));

struct CutCase {
  const char* amount;
  int month;
  int year;
  const char* expected;
};

class AllowanceCuts : public ::testing::TestWithParam<CutCase> {};

TEST_P(AllowanceCuts, TwelveThenEightPercent) {
  const CutCase& c = GetParam();
  const OldScaleRules rules = OldScaleRulesFor(kTeaching, RefOf(c.month, c.year));
  // Four decimals keep anything beyond the cents visible, so a missing rounding after a cut would
  // show: 33.33 x 0.88 is 29.3304, and the table expects 29.3300.
  EXPECT_EQ(AllowanceCut(Real48::FromDecimal(c.amount), rules).ToFixed(4), c.expected);
}

// The second cut applies to what the first one left, not to the full amount: 100 becomes 88, then
// 88 x 0.92 = 80.96. Adding the two rates would give 80 instead.
INSTANTIATE_TEST_SUITE_P(
    Dates2010, AllowanceCuts,
    ::testing::Values(CutCase{"100", 12, 2009, "100.0000"}, CutCase{"100", 1, 2010, "88.0000"},
                      CutCase{"100", 5, 2010, "88.0000"}, CutCase{"100", 6, 2010, "80.9600"},
                      CutCase{"100", 11, 2013, "80.9600"},
                      // Each cut is rounded to cents before the next.
                      CutCase{"33.33", 1, 2010, "29.3300"}, CutCase{"33.33", 6, 2010, "26.9800"},
                      // Before the cuts nothing is rounded.
                      CutCase{"33.333", 12, 2009, "33.3330"}));

struct DatedItemsCase {
  int month;
  int year;
  const char* item4;
  const char* item10;
};

class TeachingItems : public ::testing::TestWithParam<DatedItemsCase> {
 protected:
  // The branch and step stay fixed and the other inputs keep their defaults, so what differs
  // between two results comes from the staff category and the date.
  static PayItems Run(StaffCategory staff, DateDMY ref) {
    PayItems items{};
    OldScaleInputs in;
    in.branch = "ΠΕ70"_cpv;
    in.oldStep = 10;
    OldScaleEarnings(in, staff, ref, std::span(items).first<kEarningSlots>());
    return items;
  }
};

TEST_P(TeachingItems, ByPayPeriodForTeachingStaffOnly) {
  const DatedItemsCase& c = GetParam();
  const PayItems teaching = Run(kTeaching, RefOf(c.month, c.year));
  EXPECT_EQ(Cents(teaching[4]), c.item4);
  EXPECT_EQ(Cents(teaching[10]), c.item10);
  // The same month is run again for the other staff category, which shows that the two items
  // depend on who is paid and not just on the date.
  const PayItems administrative = Run(kAdministrative, RefOf(c.month, c.year));
  EXPECT_TRUE(administrative[4].IsZero());
  EXPECT_TRUE(administrative[10].IsZero());
}

// From 2010 the amounts are the 2009 ones after the cuts: 105.00 gives 92.40, then 85.008 and so
// 85.01; 355.91 gives 313.20, then 288.14. April 2010 is lower for that month alone, which is why
// March and May stand on either side of it with equal amounts.
INSTANTIATE_TEST_SUITE_P(
    Periods, TeachingItems,
    ::testing::Values(
        DatedItemsCase{12, 2003, "0.00", "0.00"}, DatedItemsCase{1, 2004, "0.00", "302.00"},
        DatedItemsCase{12, 2005, "0.00", "310.76"}, DatedItemsCase{12, 2006, "0.00", "321.64"},
        DatedItemsCase{1, 2007, "17.50", "331.93"}, DatedItemsCase{6, 2007, "17.50", "331.93"},
        DatedItemsCase{7, 2007, "35.00", "331.93"}, DatedItemsCase{1, 2008, "70.00", "341.56"},
        DatedItemsCase{12, 2009, "105.00", "355.91"}, DatedItemsCase{3, 2010, "92.40", "313.20"},
        DatedItemsCase{4, 2010, "67.20", "237.18"}, DatedItemsCase{5, 2010, "92.40", "313.20"},
        DatedItemsCase{6, 2010, "85.01", "288.14"}, DatedItemsCase{11, 2013, "85.01", "288.14"}));

struct ClassAmountCase {
  std::string branch;
  int oldStep;
  StaffCategory staff;
  int month;
  int year;
  const char* item12;
};

class ClassAmount : public ::testing::TestWithParam<ClassAmountCase> {};

TEST_P(ClassAmount, HalfOfTheClassAmount) {
  const ClassAmountCase& c = GetParam();
  PayItems items{};
  OldScaleInputs in;
  in.branch = c.branch;
  in.oldStep = c.oldStep;
  OldScaleEarnings(in, c.staff, RefOf(c.month, c.year), std::span(items).first<kEarningSlots>());
  // Item 12 holds half the amount named in the table's comments, so a difference of 10 there
  // appears as 5.00 here.
  EXPECT_EQ(Cents(items[12]), c.item12);
}

// The pairs of neighbouring steps mark the last step with the extra 10. ΥΕ16 has limit 18, so step
// 5 still gets 67 / 2 = 33.50 and step 6 gets 57 / 2 = 28.50. With /6 the limit is 16 and the
// change moves to steps 3 and 4; ΔΕ1 has limit 17 and changes after step 4.
INSTANTIATE_TEST_SUITE_P(Classes, ClassAmount,
                         ::testing::Values(
                             // Teaching staff: 150, then 100, whatever the class and step.
                             ClassAmountCase{"ΥΕ16"_cp, 1, kTeaching, 12, 2007, "75.00"},
                             ClassAmountCase{"ΥΕ16"_cp, 1, kTeaching, 11, 2013, "50.00"},
                             ClassAmountCase{"ΠΕ70"_cp, 10, kAdministrative, 11, 2013, "50.00"},
                             ClassAmountCase{"ΤΕ01"_cp, 10, kAdministrative, 11, 2013, "45.00"},
                             ClassAmountCase{"ΤΕ0"_cp, 10, kAdministrative, 12, 2007, "60.00"},
                             // Classes 0 and 1 get 10 more up to step limit - 13.
                             ClassAmountCase{"ΥΕ16"_cp, 5, kAdministrative, 11, 2013, "33.50"},
                             ClassAmountCase{"ΥΕ16"_cp, 6, kAdministrative, 11, 2013, "28.50"},
                             ClassAmountCase{"ΥΕ16/6"_cp, 3, kAdministrative, 11, 2013, "33.50"},
                             ClassAmountCase{"ΥΕ16/6"_cp, 4, kAdministrative, 11, 2013, "28.50"},
                             ClassAmountCase{"ΔΕ1"_cp, 4, kAdministrative, 12, 2007, "53.00"},
                             ClassAmountCase{"ΔΕ1"_cp, 5, kAdministrative, 12, 2007, "48.00"},
                             ClassAmountCase{"ΔΕ2"_cp, 5, kAdministrative, 11, 2013, "37.00"}));

class OldScaleItems : public ::testing::Test {
 protected:
  // The amounts differ from one another, so a value sent to the wrong item is noticed. Three of
  // them end between cents, which tells an amount copied as stored from one that was rounded on
  // the way.
  static OldScaleInputs Amounts() {
    OldScaleInputs in;
    in.branch = "ΠΕ70"_cpv;
    in.oldStep = 10;
    in.familyAllowanceOld = 10.005_r;
    in.item2Amount = 20.005_r;
    in.reductionDifference = 100_r;
    in.borderAllowanceOld = 200_r;
    in.item6AmountOld = 300_r;
    in.positionAllowanceOld = 50_r;
    in.item8Amount = 25_r;
    in.item9Amount = 12.345_r;
    return in;
  }
  static PayItems Run(StaffCategory staff, DateDMY ref) {
    PayItems items;
    // A non-zero filler separates an item that was left alone from one that was set to zero.
    items.fill(99_r);
    OldScaleEarnings(Amounts(), staff, ref, std::span(items).first<kEarningSlots>());
    return items;
  }
};

TEST_F(OldScaleItems, EachFieldToItsItemWithTheCuts) {
  // After both cuts 100 becomes 88 and then 80.96; the other whole amounts shrink in the same
  // proportion.
  const PayItems items = Run(kTeaching, RefOf(11, 2013));
  EXPECT_EQ(Cents(items[0]), "1305.00");
  EXPECT_EQ(items[1], 10.005_r);  // as stored
  EXPECT_EQ(items[2], 20.005_r);  // as stored
  EXPECT_EQ(Cents(items[3]), "80.96");
  EXPECT_EQ(Cents(items[5]), "161.92");
  EXPECT_EQ(Cents(items[6]), "242.88");
  EXPECT_EQ(Cents(items[7]), "40.48");
  EXPECT_EQ(Cents(items[8]), "20.24");
  EXPECT_EQ(Cents(items[9]), "9.99");  // 12.345 -> 10.86 -> 9.99
  // Item 11 lies before item 12, which is written through the same span, so it is within reach and
  // still has to keep the filler: the pass must not touch it.
  EXPECT_EQ(items[11], 99_r);
}

TEST_F(OldScaleItems, AdministrativeStaffKeepItem6AsStored) {
  // November 2013 is after both cuts, and teaching staff get 242.88 from the same 300 in that
  // month.
  EXPECT_EQ(Run(kAdministrative, RefOf(11, 2013))[6], 300_r);
}

TEST_F(OldScaleItems, Item9IsRoundedToCentsEvenWithoutCuts) {
  const PayItems items = Run(kTeaching, RefOf(12, 2009));
  // AllowanceCut leaves amounts unrounded before 2010, so the rounding seen here is a separate
  // step for item 9 and has to stay even where no cut applies.
  EXPECT_EQ(items[9], Round2(12.345_r));
  EXPECT_EQ(Cents(items[9]), "12.35");
  EXPECT_EQ(items[7], 50_r);
}

}  // namespace
}  // namespace payroll
