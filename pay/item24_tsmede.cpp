/*
 * Computes the item 24 deduction and the TSMEDE amounts, each from its inputs alone. ComputeItem24
 * either passes on two record amounts or charges a percentage, with a dated ceiling for group A.
 * ComputeTsmede takes starting amounts by category, applies the reductions and only then joins
 * employee and employer parts.
 */
#include "pay/item24_tsmede.h"

#include <array>

#include "pay/effective_date.h"
#include "pay/insurance.h"

namespace payroll {
namespace {
using namespace literals;

// Rounding happens at conversion, so ceilings are compared in whole cents: 17200 drachmas become
// 50.48.
constexpr Real48 DrachmasToEuros(int drachmas) {
  return Round2(Real48::FromInt(drachmas) / 340.75_r);
}

// Each row holds once its date lies before the pay date, so it covers one calendar year.
constexpr std::array<DatedValue<Real48>, 7> kCeilings = {{
    {{1, 1, 1997}, DrachmasToEuros(17200)},
    {{1, 1, 1998}, DrachmasToEuros(17720)},
    {{1, 1, 1999}, DrachmasToEuros(18320)},
    {{1, 1, 2000}, DrachmasToEuros(18920)},
    {{1, 1, 2001}, DrachmasToEuros(19552)},
    {{1, 1, 2002}, DrachmasToEuros(20306)},
    {{1, 1, 2003}, Round2(61.9975_r)},
}};

// The eight working amounts of the TSMEDE rules.
struct TsmedeAmounts {
  // Amounts a category does not set stay zero, so the final sums need no test by category.
  Real48 pension, pensionEmployer, special, supplementary, supplementaryEmployer, lumpSum, kyt,
      kytEmployer;
};

void KytRates(const Real48& g, TsmedeAmounts& a) {
  a.kyt = Round2(Percent(g, 2.15_r));
  a.kytEmployer = Round2(Percent(g, 4.30_r));
}

void FullRates(const Real48& g, TsmedeAmounts& a) {
  a.pension = Round2(Percent(g, 6.67_r));
  a.pensionEmployer = Round2(Percent(g, 13.33_r));
  a.supplementary = Round2(Percent(g, 3_r));
  a.supplementaryEmployer = Round2(Percent(g, 3_r));
  a.lumpSum = Round2(Percent(g, 4_r));
  KytRates(g, a);
}

// A pension amount entered in the record counts when it is above 10; categories 3 and 5 pay
// at least this much.
constexpr Real48 kMinimumPension = 122.03_r;

// The test is strict, so exactly 10 does not count, and the marker value 5 can never be taken for
// an amount.
bool EntersPension(const Real48& t) {
  return t > 10_r;
}

Real48 EnteredPension(const Real48& t, const Real48& otherwise) {
  return EntersPension(t) ? t : otherwise;
}

TsmedeAmounts TsmedeByCategory(int category, const Real48& g, const Real48& t) {
  TsmedeAmounts a;
  if (IsOneOf(category, {0, 1, 2, 7, 8, 9, 10, 11, 12, 13})) {
    a.pension = EnteredPension(t, Real48());
  } else if (category == 3 || category == 5) {
    a.pension = EnteredPension(t, kMinimumPension);
    if (category == 5) KytRates(g, a);
  } else if (category == 4 || category == 6) {
    // These two categories ignore an entered pension and differ only in the special contribution.
    FullRates(g, a);
    a.special = category == 4 ? 83.20_r : 58.24_r;
  }
  return a;
}

}  // namespace

Real48 ContributionCeiling(DateDMY refDate) {
  return ValueInForce(kCeilings, Real48(), refDate);
}

Item24Result ComputeItem24(const Item24Inputs& in) {
  // The record amounts are added as they stand, without rounding, and carry no employer part.
  if (!in.newlyInsured) return {in.alimony + in.seizure, Real48()};
  Real48 contribution;
  Real48 employer;
  if (GroupOf(in.insuranceCategory) == InsuranceGroup::kA) {
    contribution = Percent(in.oldBasic, 5_r);
    const Real48 ceiling = ContributionCeiling(in.refDate);
    // In 2010 a basic salary of 1500 gives 75, cut to 62.00. Before the first ceiling is in force
    // the limit is 0, and so is the contribution.
    if (ceiling < contribution) contribution = ceiling;
  } else if (in.insuranceCategory == 2) {
    // No ceiling applies here: a total of 1000 gives 60 withheld, 30 of it the employer's.
    contribution = Percent(in.oldTotal, 3_r);
    employer = Percent(in.oldTotal, 3_r);
  }
  return {Round2(contribution + employer), Round2(employer)};
}

TsmedeResult ComputeTsmede(const TsmedeInputs& in) {
  // Outside categories 3-6 only an entered pension is due: without one every amount is 0.
  if (!IsOneOf(in.insuranceCategory, {3, 4, 5, 6}) && !EntersPension(in.tsmedePension)) return {};
  TsmedeAmounts a = TsmedeByCategory(in.insuranceCategory, in.oldTotal, in.tsmedePension);
  // Only the employee's parts shrink; the employer's stay whole. On 1000 in category 4 the pension
  // part goes from 66.70 to 33.40 and the supplementary part from 30 to 15.
  if (in.tsmedePension == 5_r) {
    a.pension = Round2(a.pension * 3.34_r / 6.67_r);
    a.supplementary = Round2(a.supplementary / 2_r);
  }
  if (in.specialCodeTau) a.special = Real48();
  if (in.subtotal.IsZero()) return {};
  // The values must follow the field order of TsmedeResult. The last three are already contained
  // in the sums above them.
  return {Round2(a.pension + a.pensionEmployer),
          Round2(a.special),
          Round2(a.lumpSum),
          Round2(a.kyt + a.kytEmployer),
          Round2(a.supplementary + a.supplementaryEmployer),
          a.pensionEmployer,
          a.kytEmployer,
          a.supplementaryEmployer};
}

}  // namespace payroll
