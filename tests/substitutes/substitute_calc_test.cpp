#include "substitutes/substitute_calc.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/errors.h"
#include "substitute_test_support.h"
#include "tests/support/error_matchers.h"
#include "tests/support/table_test.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;
using test::WorkedSubstitute;
using testing::ThrowsStop;
using R = SubstitutePayRecord;

// The items expected non-zero; every other item must be 0.
using ItemCents = std::map<std::size_t, std::string>;

class SubstituteCalcTest : public ::testing::Test {
 protected:
  const SubstituteItems& Run(const R& record, PayPeriod period = {11, 2013},
                             StaffCategory staff = StaffCategory::kTeaching) {
    month_ = calc_.Compute(record, SubstituteCalc::RulesFor(period, staff));
    return month_.items;
  }

  void ExpectItems(const ItemCents& expected) const {
    for (std::size_t i = 0; i < month_.items.size(); ++i) {
      const auto it = expected.find(i);
      EXPECT_EQ(Cents(month_.items[i]), it == expected.end() ? "0.00" : it->second) << "item " << i;
    }
  }

  const UnifiedScale scale_ = BuildUnifiedScale();
  const SubstituteCalc calc_{scale_};
  SubstituteMonth month_;
};

struct MonthCase {
  const char* name;
  std::function<void(R&)> change;  // applied to the worked substitute
  StaffCategory staff;
  PayPeriod period;
  int days;
  const char* oldBasic;
  const char* oldTotal;
  ItemCents items;
};

class SubstituteMonthTest : public SubstituteCalcTest,
                            public ::testing::WithParamInterface<MonthCase> {};

TEST_P(SubstituteMonthTest, ItemByItem) {
  const MonthCase& c = GetParam();
  R record = WorkedSubstitute();
  if (c.change) c.change(record);
  Run(record, c.period, c.staff);
  EXPECT_EQ(month_.daysWorked, c.days);
  EXPECT_EQ(Cents(month_.bases.oldBasic), c.oldBasic);
  EXPECT_EQ(Cents(month_.bases.oldTotal), c.oldTotal);
  ExpectItems(c.items);
}

constexpr auto kTeaching = StaffCategory::kTeaching;
constexpr auto kAdministrative = StaffCategory::kAdministrative;
constexpr PayPeriod kNovember2013{11, 2013};

// The full month of the worked substitute, by the hand check below.
const ItemCents kFullMonthItems = {{0, "2023.00"},  {1, "70.00"},   {11, "2093.00"}, {13, "479.28"},
                                   {15, "2572.28"}, {16, "123.18"}, {22, "20.93"},   {31, "144.11"},
                                   {32, "2428.17"}, {33, "479.28"}, {34, "276.89"},  {35, "756.17"},
                                   {36, "1672.00"}, {37, "1672.00"}};

// The full month's items with those a case changes; "0.00" marks an item the case clears.
ItemCents FullMonthWith(const ItemCents& changes) {
  ItemCents items = kFullMonthItems;
  for (const auto& [item, cents] : changes) items[item] = cents;
  return items;
}

// A case in November 2013 for a teacher with the full month's days and old-scale bases.
MonthCase FullMonthCase(const char* name, std::function<void(R&)> change,
                        const ItemCents& changes) {
  ItemCents items = FullMonthWith(changes);
  return {name, std::move(change), kTeaching, kNovember2013, 30, "1305.00", "1678.15", items};
}

// A case whose service does not reach the pay period: nothing is paid.
MonthCase NoServiceCase(const char* name, DateDMY serviceEnd) {
  auto endService = [serviceEnd](R& r) { r.Set(R::kServiceEnd, serviceEnd); };
  return {name, endService, kTeaching, kNovember2013, 0, "0.00", "0.00", {}};
}

// Hand checks (pay period 11/2013; old scale: basic 1305.00, item 4 85.01, item 10 288.14):
//
// Full month: item 11 = 2023.00 + 70.00 = 2093.00; OAED 20.93; IKA on 1678.15 at package 101:
//   employer 470.89 + 8.39 = 479.28, insured 268.50 + 8.39 = 276.89, together 756.17; gross
//   2093.00 + 479.28 = 2572.28; deductions 123.45 + 20.93 = 144.38, net 2427.90, less IKA
//   1671.73: the remainder 0.73 gives 0.27 of the tax back, tax 123.18, deductions 144.11, net
//   2428.17, paid 1672.00.
// From 16/11 (15 days): items 0, 1 halved, 1046.50; old 652.50 + 42.51 + 144.07 = 839.08; IKA
//   235.45 + 4.20 = 239.65 and 134.25 + 4.20 = 138.45; gross 1286.15; tax 61.73, OAED 10.47;
//   net 1213.95, less IKA 378.10: 835.85, remainder 0.85: tax 61.58, paid 836.00.
// Five daily hours, administrative (F = 5 / 7.5): 2023.00 × F = 1348.67, 70.00 × F = 46.67,
//   1395.34; the old items 4 and 10 are the teachers' only, old basic = total = 870.00; IKA
//   244.12 + 4.35 = 248.47 and 139.20 + 4.35 = 143.55; tax 123.45 × F = 82.30, OAED 13.95; gross
//   1643.81, net 1547.56, less IKA 1155.54, remainder 0.54: tax 81.84, net 1548.02, paid 1156.00.
// Package 50106: insured 185.77 + 8.39 = 194.16, employer 484.66 + 8.39 = 493.05; gross 2586.05;
//   net 2441.67, less IKA 1754.46: tax 123.91, net 2441.21, paid 1754.00.
// No IKA insurance: gross 2093.00, net 1948.62: tax 123.07, net 1949.00, paid the same.
// Reduced insured rate: insured 212.54 + 8.39 = 220.93; net 2427.90 less IKA 700.21 = 1727.69:
//   tax 123.14, net 2428.21, paid 1728.00.
// Loans 20.00 (28), 30.00 (29) and unduly paid 5.00 (26): deductions 199.38, net 2372.90, less
//   IKA 1616.73: tax 123.18, net 2373.17, paid 1617.00.
// Newly insured, category 0: ΤΕΑΧ = min(1305.00 × 5 %, 62.00) = 62.00; net 2365.90, less IKA
//   1609.73: tax 123.18, net 2366.17, paid 1610.00. Not newly insured: ΤΕΑΧ is the two record
//   amounts 10.00 + 5.50 = 15.50; net 2412.40, less IKA 1656.23: tax 123.68, net 2412.17, paid
//   1656.00.
// TSMEDE category 4 on 1678.15: pension 111.93 + 223.70 = 335.63, special 83.20, lump sum 67.13,
//   ΚΥΤ 36.08 + 72.16 = 108.24, supplementary 50.34 + 50.34 = 100.68; employer shares 223.70 +
//   72.16 + 50.34 = 346.20 into item 14; gross 2093.00 + 346.20 + 479.28 = 2918.48; deductions
//   123.45 + 335.63 + 83.20 + 20.93 + 67.13 + 108.24 + 100.68 = 839.26, net 2079.22, less IKA
//   1323.05: tax 123.50, net 2079.17, paid 1323.00.
INSTANTIATE_TEST_SUITE_P(
    WorkedSubstitute, SubstituteMonthTest,
    ::testing::Values(
        FullMonthCase("FullMonth", nullptr, {}),
        MonthCase{"ServiceFrom16th",
                  [](R& r) {
                    r.Set(R::kServiceStart, {16, 11, 2013});
                  },
                  kTeaching,
                  kNovember2013,
                  15,
                  "652.50",
                  "839.08",
                  {{0, "1011.50"},
                   {1, "35.00"},
                   {11, "1046.50"},
                   {13, "239.65"},
                   {15, "1286.15"},
                   {16, "61.58"},
                   {22, "10.47"},
                   {31, "72.05"},
                   {32, "1214.10"},
                   {33, "239.65"},
                   {34, "138.45"},
                   {35, "378.10"},
                   {36, "836.00"},
                   {37, "836.00"}}},
        MonthCase{"AdministrativeFiveHours",
                  [](R& r) { r.Set(R::kDailyHours, 5_r); },
                  kAdministrative,
                  kNovember2013,
                  30,
                  "870.00",
                  "870.00",
                  {{0, "1348.67"},
                   {1, "46.67"},
                   {11, "1395.34"},
                   {13, "248.47"},
                   {15, "1643.81"},
                   {16, "81.84"},
                   {22, "13.95"},
                   {31, "95.79"},
                   {32, "1548.02"},
                   {33, "248.47"},
                   {34, "143.55"},
                   {35, "392.02"},
                   {36, "1156.00"},
                   {37, "1156.00"}}},
        FullMonthCase("Package50106", [](R& r) { r.Set(R::kIkaPackage, 50106); },
                      {{13, "493.05"},
                       {15, "2586.05"},
                       {16, "123.91"},
                       {31, "144.84"},
                       {32, "2441.21"},
                       {33, "493.05"},
                       {34, "194.16"},
                       {35, "687.21"},
                       {36, "1754.00"},
                       {37, "1754.00"}}),
        FullMonthCase("NotInsuredWithIka", [](R& r) { r.Set(R::kIkaInsured, 0); },
                      {{13, "0.00"},
                       {15, "2093.00"},
                       {16, "123.07"},
                       {31, "144.00"},
                       {32, "1949.00"},
                       {33, "0.00"},
                       {34, "0.00"},
                       {35, "0.00"},
                       {36, "1949.00"},
                       {37, "1949.00"}}),
        FullMonthCase("ReducedInsuredRate", [](R& r) { r.Set(R::kIkaReducedRate, 1); },
                      {{16, "123.14"},
                       {31, "144.07"},
                       {32, "2428.21"},
                       {34, "220.93"},
                       {35, "700.21"},
                       {36, "1728.00"},
                       {37, "1728.00"}}),
        FullMonthCase("LoansAndUndulyPaid",
                      [](R& r) {
                        r.Set(R::kItem28Amount, 20_r);
                        r.Set(R::kItem29Amount, 30_r);
                        r.Set(R::kItem26Amount, 5_r);
                      },
                      {{26, "5.00"},
                       {28, "20.00"},
                       {29, "30.00"},
                       {31, "199.11"},
                       {32, "2373.17"},
                       {36, "1617.00"},
                       {37, "1617.00"}}),
        FullMonthCase(
            "NewlyInsuredCappedTeach", [](R& r) { r.Set(R::kNewlyInsured, 1); },
            {{18, "62.00"}, {31, "206.11"}, {32, "2366.17"}, {36, "1610.00"}, {37, "1610.00"}}),
        FullMonthCase("TeachFromTheTwoRecordAmounts",
                      [](R& r) {
                        r.Set(R::kItem18AmountA, 10_r);
                        r.Set(R::kItem18AmountB, 5.50_r);
                      },
                      {{16, "123.68"},
                       {18, "15.50"},
                       {31, "160.11"},
                       {32, "2412.17"},
                       {36, "1656.00"},
                       {37, "1656.00"}}),
        FullMonthCase("TsmedeCategory4", [](R& r) { r.Set(R::kInsuranceCategory, 4); },
                      {{14, "346.20"},
                       {15, "2918.48"},
                       {16, "123.50"},
                       {20, "335.63"},
                       {21, "83.20"},
                       {23, "67.13"},
                       {24, "108.24"},
                       {25, "100.68"},
                       {31, "839.31"},
                       {32, "2079.17"},
                       {36, "1323.00"},
                       {37, "1323.00"}}),
        NoServiceCase("ServiceEndedBeforeTheMonth", {30, 10, 2013}),
        // Day 31 counts as day 30: the service does not reach November.
        NoServiceCase("ServiceEndedOn31October", {31, 10, 2013}),
        // One day of December: 2023.00 / 30 = 67.43, 70.00 / 30 = 2.33; old 43.50 + 2.83 + 9.60
        // = 55.93; IKA 15.69 + 0.28 = 15.97 and 8.95 + 0.28 = 9.23; tax 123.45 / 30 = 4.115
        // -> 4.12 (× 100 it is 411.5 exactly in Real48), OAED 0.70; gross 85.73, net 80.91,
        // less IKA 55.71: tax 3.83, net 81.20, paid 56.00.
        MonthCase{"ServiceFrom31December",
                  [](R& r) {
                    r.Set(R::kServiceStart, {31, 12, 2013});
                  },
                  kTeaching,
                  {12, 2013},
                  1,
                  "43.50",
                  "55.93",
                  {{0, "67.43"},
                   {1, "2.33"},
                   {11, "69.76"},
                   {13, "15.97"},
                   {15, "85.73"},
                   {16, "3.83"},
                   {22, "0.70"},
                   {31, "4.53"},
                   {32, "81.20"},
                   {33, "15.97"},
                   {34, "9.23"},
                   {35, "25.20"},
                   {36, "56.00"},
                   {37, "56.00"}}}),
    ::payroll::test::CaseName{});

TEST_F(SubstituteCalcTest, ServiceEndingOnThe15thPaysAsServiceFromThe16th) {
  R ending = WorkedSubstitute();
  ending.Set(R::kServiceEnd, {15, 11, 2013});
  R starting = WorkedSubstitute();
  starting.Set(R::kServiceStart, {16, 11, 2013});
  const SubstituteItems fromStart = Run(starting);
  EXPECT_EQ(Run(ending), fromStart);
  EXPECT_EQ(month_.daysWorked, 15);
  EXPECT_EQ(Cents(fromStart[36]), "836.00");
}

// The package field holds a signed 16-bit number; 50106 is stored as -15430 and must still be
// found in the table.
TEST_F(SubstituteCalcTest, PackageStoredAsANegativeNumber) {
  R record = WorkedSubstitute();
  record.SetInt16At(R::kIkaPackage.offset, -15430);
  Run(record);
  EXPECT_EQ(Cents(month_.items[34]), "194.16");
  EXPECT_EQ(Cents(month_.items[33]), "493.05");
}

// Month withheld: the subtotal becomes gross and unduly paid, the other deductions and employer
// shares go (TSMEDE of category 4 included), the loans and IKA stand. Deductions 2093.00 + 20.00
// + 30.00 = 2143.00; net -50.00, less IKA -806.17: the remainder -0.17 would make the tax
// negative, so it stays 0.
TEST_F(SubstituteCalcTest, MonthWithheld) {
  R record = WorkedSubstitute();
  record.Set(R::kMonthWithheld, 1);
  record.Set(R::kInsuranceCategory, 4);
  record.Set(R::kItem28Amount, 20_r);
  record.Set(R::kItem29Amount, 30_r);
  record.Set(R::kItem26Amount, 5_r);
  Run(record);
  ExpectItems(FullMonthWith({{15, "2093.00"},
                             {16, "0.00"},
                             {22, "0.00"},
                             {26, "2093.00"},
                             {28, "20.00"},
                             {29, "30.00"},
                             {31, "2143.00"},
                             {32, "-50.00"},
                             {36, "-806.17"},
                             {37, "-806.17"}}));
  EXPECT_EQ(month_.shares, EmployerShares{});
}

// ΥΕ grade Β has no scale entry: with no children and no allowances the subtotal is 0, so the
// old-scale bases are 0 as well and nothing is contributed, though the old scale pays ΥΕ.
TEST_F(SubstituteCalcTest, NoSubtotalNoBases) {
  R record = WorkedSubstitute();
  record.Set(R::kBranch, "ΥΕ16"_cp);
  record.Set(R::kChildren, 0);
  record.Set(R::kInsuranceCategory, 4);
  Run(record);
  EXPECT_EQ(month_.bases, ContributionBases{});
  ExpectItems({});
}

TEST_F(SubstituteCalcTest, StopsForAnUnknownGradeOrCategory) {
  R badGrade = WorkedSubstitute();
  badGrade.Set(R::kGrade, 'Z');
  EXPECT_THAT([&] { Run(badGrade); }, ThrowsStop(stop_code::kBadGrade));
  R badCategory = WorkedSubstitute();
  badCategory.Set(R::kBranch, "ΧΧ70"_cp);
  EXPECT_THAT([&] { Run(badCategory); }, ThrowsStop(stop_code::kBadBranch));
}

TEST_F(SubstituteCalcTest, NothingSurvivesFromTheEmployeeBefore) {
  R withLoans = WorkedSubstitute();
  withLoans.Set(R::kItem28Amount, 20_r);
  withLoans.Set(R::kInsuranceCategory, 4);
  Run(withLoans);
  const SubstituteItems plain = Run(WorkedSubstitute());
  const SubstituteMonth fresh = SubstituteCalc(scale_).Compute(
      WorkedSubstitute(), SubstituteCalc::RulesFor(kNovember2013, kTeaching));
  EXPECT_EQ(plain, fresh.items);
  EXPECT_EQ(month_.shares, fresh.shares);
}

}  // namespace
}  // namespace payroll
