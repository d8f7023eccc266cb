#pragma once

#include <string_view>

#include "core/date_types.h"
#include "core/real48.h"
#include "data/records.h"
#include "pay/contributions.h"
#include "pay/pay_items.h"
#include "pay/schools_rules.h"
#include "pay/unified_scale.h"

namespace payroll {

// What one employee's month in the schools edition holds besides its items: the old-scale bases
// the contributions rest on and the employer shares.
struct SchoolsMonthDetails {
  ContributionBases bases;
  EmployerShares shares;
  // The income tax before net rounding changed it.
  Real48 taxBeforeRounding;
};

// One employee's month in the schools edition, as computed.
struct SchoolsMonth : SchoolsMonthDetails {
  PayItems items{};
};

// What the contributions read from a schools record and its special codes.
ContributionInputs ContributionInputsOf(const PayRecord& record, std::string_view specialCodes);

// The schools edition's pay computation: earnings on the unified scale, contributions on the
// old-scale bases, the deductions entered in the record, net pay rounded to an even euro
// through the income tax, and its two fortnight halves. Holds only the scale; one instance serves
// every thread.
class PayrollCalc {
 public:
  using Rules = SchoolsPeriodRules;

  // The scale is built once at start-up and must outlive the computation.
  explicit PayrollCalc(const UnifiedScale& scale) : scale_(scale) {}

  // The rules of a pay period (the dated rules take day 30 of the pay month) for the staff
  // category, built once for all its employees.
  static Rules RulesFor(PayPeriod period, StaffCategory staff) { return {period.RefDate(), staff}; }

  // One employee's month under the period's rules. StopProgram 7 for an unknown category or a
  // specialty number that is not an integer, 10 for an unknown grade letter.
  SchoolsMonth Compute(const PayRecord& record, const Rules& rules) const;
  // The same month with its items formed in `items`, which must hold only zeros: a caller with
  // an item list of its own has nothing to copy.
  SchoolsMonthDetails Compute(const PayRecord& record, const Rules& rules, PayItems& items) const;

 private:
  const UnifiedScale& scale_;
};

}  // namespace payroll
