/*
 * Works out the month's contributions of one employee and the employer's share in them.
 * BasesFromOldScale turns the old-scale items into four bases, and ContributionRulesFor settles
 * what depends on the pay date. Contributions needs both results, and the unified subtotal already
 * in `items`. It has a helper work out each fund by insurance category, writes the amounts into
 * `items` and returns the employer parts separately. The helpers round their results to cents, so
 * the sums built from them add cent amounts.
 */
#include "pay/contributions.h"

#include <array>

#include "pay/effective_date.h"
#include "pay/insurance.h"
#include "pay/item24_tsmede.h"

namespace payroll {
namespace {
using namespace literals;

constexpr Real48 kPensionBaseAddition = 140.80_r;
constexpr DateDMY kTeadyOnAllowancesFrom = FirstOf(7, 2004);

// Rows must stay in date order, because ValueInForce stops at the first one not yet in force. A
// pay date in mid-2007 takes 2265.64, which gives a cap of 90.63 at 4 %.
constexpr std::array<DatedValue<Real48>, 5> kProvidentFundCeilings = {{
    {FirstOf(1, 2006), 2157.75_r},
    {FirstOf(1, 2007), 2265.64_r},
    {FirstOf(1, 2008), 2378.92_r},
    {FirstOf(1, 2009), 2497.87_r},
    {FirstOf(1, 2010), 2622.76_r},
}};
constexpr Real48 kProvidentFundCeilingBefore2006 = 2055.00_r;

// The list cannot be replaced by GroupOf: categories 5, 9 and 12 belong to group A but pay nothing
// here, while category 2 of group B pays.
Real48 HealthCare(int category, const Real48& subtotal) {
  return IsOneOf(category, {0, 1, 2, 3, 7, 13}) ? Round2(Percent(subtotal, 2.55_r)) : Real48();
}

Real48 Mtpy(const ContributionInputs& in, const ContributionBases& b,
            ConstEarningSlots oldScaleItems) {
  const Real48& oldItem7 = oldScaleItems[item::kPositionAllowance];
  const Real48& oldItem12 = oldScaleItems[item::kWorkingSlot];
  const int category = in.insuranceCategory;
  if (!in.mtpyFull) return Round2(OnePercent(b.oldTotal));
  // The pension base bears 4 % and the remaining earnings, with old item 12 added, bear 1 %. With
  // a total of 1500, basic 1000, item 7 of 200 and item 12 of 50, that is 3.50 + 53.632, rounded
  // once to 57.13.
  if (category == 0 || category == 1)
    return Round2(OnePercent(b.oldTotal + oldItem12 - (b.oldBasic + oldItem7)) +
                  Percent(b.pensionBase, 4_r));
  if (category == 2) return Round2(OnePercent(oldItem12) + Percent(b.totalPensionBase, 4_r));
  // Categories 0 to 2 have returned by now. A category above 13 pays nothing here, yet still pays
  // 1 % when mtpyFull is off, since that test comes first.
  if (category <= 13) return Round2(OnePercent(b.oldTotal));
  return {};
}

struct Teady {
  Real48 withheld;  // item 19: the employee's and the employer's part
  Real48 employerShare;
};

Teady ComputeTeady(const ContributionInputs& in, const ContributionBases& b,
                   const ContributionRules& rules) {
  // Nothing is withheld from the newly insured. What that passes over cannot overflow: each
  // old-scale item was prorated to cents, so is below 2^127 / 100, and three times their total
  // stays below the largest real.
  if (!in.teadyMember || in.newlyInsured) return {};
  // Only group A adds this part, and only to the employee's side. Basic 1000 and total 1400 give
  // employer 30, employee 30 + 8 and 68 withheld.
  const Real48 onAllowances =
      rules.teadyOnAllowances ? Percent(b.oldTotal - b.oldBasic, 2_r) : Real48();
  Real48 employer;
  Real48 employee;
  switch (GroupOf(in.insuranceCategory)) {
    case InsuranceGroup::kA:
      employer = Percent(b.oldBasic, 3_r);
      employee = employer + onAllowances;
      break;
    case InsuranceGroup::kB:
      employer = Percent(b.oldTotal, 3_r);
      employee = employer;
      break;
    default:
      break;
  }
  // The sum is rounded once, not part by part: two parts of 3.006 give 6.01 withheld, although the
  // employer share alone shows 3.01.
  return {Round2(employee + employer), Round2(employer)};
}

Real48 ProvidentFund(int category, const ContributionBases& b, const Real48& subtotal,
                     const ContributionRules& rules) {
  switch (GroupOf(category)) {
    case InsuranceGroup::kA: {
      const Real48& cap = rules.providentFundCap;
      const Real48 onBasic = Percent(b.oldBasic, 4_r);
      // The cap limits only the 4 % on the basic salary; the 1 % on the subtotal has no limit.
      // With the 2010 cap of 104.91, a basic salary of 3000 yields 104.91 instead of 120. Group B
      // has no cap at all.
      return Round2((cap < onBasic ? cap : onBasic) + OnePercent(subtotal));
    }
    case InsuranceGroup::kB:
      return Round2(OnePercent(subtotal) + Percent(b.oldTotal, 4_r));
    default:
      return {};
  }
}

// Group C gets 0 here because its pension amounts come from ComputeTsmede and go to an item of
// their own.
Real48 Pension(int category, const ContributionBases& b) {
  switch (GroupOf(category)) {
    case InsuranceGroup::kA:
      return Round2(Percent(b.pensionBase, 6.67_r));
    case InsuranceGroup::kB:
      return Round2(Percent(b.totalPensionBase, 6.67_r));
    default:
      return {};
  }
}

void PlaceTsmede(const TsmedeResult& t, PayItems& items) {
  items[item::kTsmedePension] = t.pension;
  items[item::kTsmedeSpecial] = t.special;
  items[item::kTsmedeLumpSum] = t.lumpSum;
  items[item::kTsmedeKyt] = t.kyt;
  items[item::kTsmedeSupplementary] = t.supplementary;
}

}  // namespace

ContributionBases BasesFromOldScale(ConstEarningSlots oldScaleItems) {
  ContributionBases b;
  b.oldBasic = oldScaleItems[item::kBasicSalary];
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i)
    if (!oldScaleItems[i].IsZero()) b.oldTotal += oldScaleItems[i];  // adding 0 changes nothing
  // The fixed addition enters both pension bases even when every old-scale item is zero.
  b.pensionBase = b.oldBasic + oldScaleItems[item::kPositionAllowance] + kPensionBaseAddition;
  b.totalPensionBase = b.oldTotal + kPensionBaseAddition;
  return b;
}

Real48 ProvidentFundCeiling(DateDMY refDate) {
  return ValueInForce(kProvidentFundCeilings, kProvidentFundCeilingBefore2006, refDate);
}

ContributionRules ContributionRulesFor(DateDMY refDate) {
  return {.refDate = refDate,
          .teadyOnAllowances = InForce(kTeadyOnAllowancesFrom, refDate),
          .providentFundCap = Round2(Percent(ProvidentFundCeiling(refDate), 4_r))};
}

EmployerShares Contributions(const ContributionInputs& in, const ContributionBases& bases,
                             ConstEarningSlots oldScaleItems, const ContributionRules& rules,
                             PayItems& items) {
  // Taken before any item is written; health care, the provident fund, TSMEDE and solidarity all
  // use this same amount.
  const Real48 subtotal = items[item::kSubtotal];
  const int category = in.insuranceCategory;
  items[item::kHealthCare] = HealthCare(category, subtotal);
  items[item::kMtpy] = Mtpy(in, bases, oldScaleItems);
  const Teady teady = ComputeTeady(in, bases, rules);
  items[item::kTeady] = teady.withheld;
  // Half of the amount already rounded, so it is 0 whenever nothing is withheld for TEADY.
  items[item::kTeadyBuyBack] = in.teadyBuyBack ? Round2(teady.withheld / 2_r) : Real48();
  items[item::kProvidentFund] = ProvidentFund(category, bases, subtotal, rules);
  items[item::kPension] = Pension(category, bases);

  EmployerShares shares;
  shares.employerTeadyShare = teady.employerShare;
  const Item24Result i24 = ComputeItem24({.insuranceCategory = category,
                                          .newlyInsured = in.newlyInsured,
                                          .oldBasic = bases.oldBasic,
                                          .oldTotal = bases.oldTotal,
                                          .alimony = in.alimony,
                                          .seizure = in.seizure,
                                          .refDate = rules.refDate});
  items[item::kItem24] = i24.amount;
  shares.employerShare24 = i24.employerShare;
  const TsmedeResult tsmede = ComputeTsmede({.insuranceCategory = category,
                                             .oldTotal = bases.oldTotal,
                                             .tsmedePension = in.tsmedePension,
                                             .specialCodeTau = in.specialCodeTau,
                                             .subtotal = subtotal});
  PlaceTsmede(tsmede, items);
  shares.employerShare25 = tsmede.employerShare25;
  shares.employerShare28 = tsmede.employerShare28;
  shares.employerShare29 = tsmede.employerShare29;

  items[item::kUnionDues] = Real48();
  items[item::kSolidarity] = Round2(Percent(subtotal, 2_r));
  // A withheld month clears only this item. The shares returned to the caller keep their amounts,
  // and so do the deductions written above.
  items[item::kEmployerContributions] = in.monthWithheld
                                            ? Real48()
                                            : shares.employerTeadyShare + shares.employerShare24 +
                                                  shares.employerShare25 + shares.employerShare28 +
                                                  shares.employerShare29;
  return shares;
}

}  // namespace payroll
