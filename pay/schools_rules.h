#pragma once

#include <array>

#include "core/date_types.h"
#include "core/real48.h"
#include "pay/contributions.h"
#include "pay/old_scale.h"

namespace payroll {

// What a schools month takes from the pay period and the staff category alone, worked out once
// for all its employees. The old-scale earnings are held prorated over the full month.
class SchoolsPeriodRules {
 public:
  SchoolsPeriodRules(DateDMY refDate, StaffCategory staff);

  DateDMY RefDate() const { return refDate_; }
  StaffCategory Staff() const { return oldScale_.staff; }
  int PersonalDifferencePhase() const { return personalDifferencePhase_; }
  const OldScaleRules& OldScale() const { return oldScale_; }
  const ContributionRules& Contributions() const { return contributions_; }

  // Old items 0, 4, 10 and 12, prorated.
  Real48 OldBasicSalary(const OldScaleClass& cls, int oldStep) const;
  const Real48& FestiveAllowance() const { return festiveAllowance_; }
  const Real48& TargetsIncentive() const { return targetsIncentive_; }
  const Real48& ClassAmountHalf(const OldScaleClass& cls, int oldStep) const;

 private:
  // The old steps of the scale; a step above is worked out when it is met.
  static constexpr int kTabledSteps = 19;
  // A row per class, and one more for the ΔΕ-1 mark, which only class 1 has.
  static constexpr int kBasicRows = kOldScaleClassCount + 1;
  static constexpr int kDe1MarkClass = 1;

  static int BasicRow(const OldScaleClass& cls);
  static bool LowStep(const OldScaleClass& cls, int oldStep);

  DateDMY refDate_;
  int personalDifferencePhase_;
  OldScaleRules oldScale_;
  ContributionRules contributions_;
  Real48 festiveAllowance_;
  Real48 targetsIncentive_;
  std::array<std::array<Real48, kTabledSteps>, kBasicRows> oldBasic_;
  std::array<std::array<Real48, 2>, kOldScaleClassCount> classAmountHalf_;  // by low step
};

}  // namespace payroll
