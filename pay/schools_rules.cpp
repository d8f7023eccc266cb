/*
 * Prorates the old-scale amounts that depend only on pay date and staff category when the object
 * is built. OldBasicSalary and ClassAmountHalf then look up an entry by class and step instead of
 * repeating the calculation for each employee. A basic salary outside the table is worked out on
 * demand from the stored date and staff.
 */
#include "pay/schools_rules.h"

#include <algorithm>

#include "pay/full_month.h"
#include "pay/unified_earnings.h"

namespace payroll {

// oldScale_ must stay declared before festiveAllowance_ and targetsIncentive_, whose initialisers
// read it.
SchoolsPeriodRules::SchoolsPeriodRules(DateDMY refDate, StaffCategory staff)
    : refDate_(refDate),
      personalDifferencePhase_(payroll::PersonalDifferencePhase(refDate)),
      oldScale_(OldScaleRulesFor(staff, refDate)),
      contributions_(ContributionRulesFor(refDate)),
      festiveAllowance_(ProrateFullMonth(oldScale_.festiveAllowance)),
      targetsIncentive_(ProrateFullMonth(oldScale_.targetsIncentive)) {
  for (int row = 0; row < kBasicRows; ++row) {
    const OldScaleClass cls = row < kOldScaleClassCount ? OldScaleClass{row, 18, false}
                                                        : OldScaleClass{kDe1MarkClass, 17, true};
    for (int step = 0; step < kTabledSteps; ++step)
      oldBasic_[row][step] = ProrateFullMonth(payroll::OldBasicSalary(cls, step, staff, refDate));
  }
  // Whether the step is low (up to stepLimit - 13) matters to classes 0 and 1 only; with a limit
  // of 18, step 5 is the last low one.
  for (int c = 0; c < kOldScaleClassCount; ++c) {
    const OldScaleClass cls{c, 18, false};
    classAmountHalf_[c][0] = ProrateFullMonth(payroll::ClassAmountHalf(cls, 18, staff, refDate));
    classAmountHalf_[c][1] = ProrateFullMonth(payroll::ClassAmountHalf(cls, 5, staff, refDate));
  }
}

int SchoolsPeriodRules::BasicRow(const OldScaleClass& cls) {
  return cls.de1Mark ? kOldScaleClassCount : cls.oldScaleClass;
}

// A limit of 18 makes steps up to 5 low, a limit of 17 steps up to 4.
bool SchoolsPeriodRules::LowStep(const OldScaleClass& cls, int oldStep) {
  return oldStep <= cls.stepLimit - 13;
}

Real48 SchoolsPeriodRules::OldBasicSalary(const OldScaleClass& cls, int oldStep) const {
  // Steps 0-18 have entries; a ΔΕ-1 mark on a class other than 1 has no row of its own.
  const bool tabled = oldStep >= 0 && oldStep < kTabledSteps &&
                      (!cls.de1Mark || cls.oldScaleClass == kDe1MarkClass);
  if (tabled) return oldBasic_[BasicRow(cls)][oldStep];
  return ProrateFullMonth(payroll::OldBasicSalary(cls, oldStep, Staff(), refDate_));
}

const Real48& SchoolsPeriodRules::ClassAmountHalf(const OldScaleClass& cls, int oldStep) const {
  return classAmountHalf_[cls.oldScaleClass][LowStep(cls, oldStep) ? 1 : 0];
}

}  // namespace payroll
