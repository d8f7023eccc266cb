#pragma once

#include "core/date_types.h"
#include "core/real48.h"
#include "data/records.h"
#include "pay/contributions.h"
#include "pay/unified_scale.h"
#include "substitutes/substitute_items.h"

namespace payroll {

// One substitute's month, as computed: the pay items, the prorated old-scale bases (only the old
// basic salary and the old total are formed), the shares of item 24 and TSMEDE (the IKA employer
// share is item 13), the days served and the part-time factor.
struct SubstituteMonth {
  SubstituteItems items{};
  ContributionBases bases;
  EmployerShares shares;
  int daysWorked = 0;
  Real48 partTimeFactor;
  // The income tax before net rounding changed it.
  Real48 taxBeforeRounding;
};

// The substitutes' pay computation: unified-scale pay prorated by the days served and the
// part-time factor, contributions (item 24 as ΤΕΑΧ, TSMEDE, IKA, OAED) on the prorated old-scale
// bases, the amount paid to the beneficiary rounded to a whole euro through the income tax.
// Holds nothing but the scale, so one instance serves every thread.
class SubstituteCalc {
 public:
  // A substitute's month takes nothing from the period but its dates.
  struct Rules {
    PayPeriod period;
    StaffCategory staff;
  };

  // The scale is built once at start-up and must outlive the computation.
  explicit SubstituteCalc(const UnifiedScale& scale) : scale_(scale) {}

  static Rules RulesFor(PayPeriod period, StaffCategory staff) { return {period, staff}; }

  // One substitute's month of the pay period (the dated rules take day 30 of the pay month) for
  // the staff category. StopProgram 7 for an unknown category or a specialty number that is not
  // an integer, 10 for an unknown grade letter.
  SubstituteMonth Compute(const SubstitutePayRecord& record, const Rules& rules) const;

 private:
  const UnifiedScale& scale_;
};

}  // namespace payroll
