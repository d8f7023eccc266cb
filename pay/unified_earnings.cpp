#include "pay/unified_earnings.h"

#include <array>

#include "pay/effective_date.h"

namespace payroll {
namespace {
using namespace literals;

constexpr std::array<Real48, 5> kAllowanceUpToFour = {0_r, 50_r, 70_r, 120_r, 170_r};
constexpr Real48 kAllowancePerChildAboveFour = 70_r;

// The personal difference phases out in three yearly steps from November 2011.
constexpr std::array<DateDMY, 3> kPersonalDifferencePhases = {FirstOf(11, 2011), FirstOf(11, 2012),
                                                              FirstOf(11, 2013)};

// A negative difference lowers the basic salary: by two thirds, then one third, of a large
// one; by half of a small one for the first year only; not at all within 50 euros.
Real48 BasicSalaryAdjustment(const Real48& d, int phase) {
  if (d < -100_r) {
    if (phase == 1) return Round2(d * 2_r / 3_r);
    if (phase == 2) return Round2(d / 3_r);
  } else if (d < -50_r && phase == 1) {
    return Round2(d / 2_r);
  }
  return {};
}

// A positive difference is paid as the reduction difference: whole, then half.
Real48 ReductionDifference(const Real48& d, int phase) {
  if (!(d > 0_r)) return {};
  if (phase == 1) return d;
  if (phase == 2) return Round2(d / 2_r);
  return {};
}

}  // namespace

int PersonalDifferencePhase(DateDMY refDate) {
  int phase = 0;
  for (const DateDMY from : kPersonalDifferencePhases)
    if (InForce(from, refDate)) ++phase;
  return phase;
}

Real48 FamilyAllowance(int children) {
  if (children <= 0) return {};
  if (children < static_cast<int>(kAllowanceUpToFour.size())) return kAllowanceUpToFour[children];
  return kAllowanceUpToFour.back() + kAllowancePerChildAboveFour * Real48::FromInt(children - 4);
}

void UnifiedEarnings(const UnifiedInputs& in, const UnifiedScale& scale, DateDMY refDate,
                     EarningSlots items) {
  UnifiedEarnings(in, scale, PersonalDifferencePhase(refDate), items);
}

void UnifiedEarnings(const UnifiedInputs& in, const UnifiedScale& scale, int phase,
                     EarningSlots items) {
  const int category = CategoryIndex(in.branch);
  const int grade = GradeIndex(in.grade);
  items[item::kBasicSalary] =
      scale.At(category, grade, in.step) + BasicSalaryAdjustment(in.personalDifference, phase);
  items[item::kReductionDifference] = ReductionDifference(in.personalDifference, phase);
  items[item::kFamilyAllowance] = FamilyAllowance(in.children);
  for (const std::size_t unused : {item::kItem2, item::kFestiveAllowance, item::kItem8,
                                   item::kItem9, item::kTargetsIncentive, item::kWorkingSlot})
    items[unused] = {};
  items[item::kBorderAllowance] = in.borderAllowance;
  items[item::kItem6] = in.item6Amount;
  items[item::kPositionAllowance] = in.positionAllowance;
}

}  // namespace payroll
