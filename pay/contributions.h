#pragma once

#include "core/date_types.h"
#include "core/real48.h"
#include "pay/pay_items.h"

namespace payroll {

// The old-scale amounts the contributions are computed on.
struct ContributionBases {
  Real48 oldBasic;          // old-scale basic salary
  Real48 oldTotal;          // old-scale items 0-10
  Real48 pensionBase;       // oldBasic + old item 7 + 140.80
  Real48 totalPensionBase;  // oldTotal + 140.80
  friend bool operator==(const ContributionBases&, const ContributionBases&) = default;
};

// The employer contributions of the month; their sum is paid into gross as item 13.
struct EmployerShares {
  Real48 employerTeadyShare;
  Real48 employerShare24;
  Real48 employerShare25;
  Real48 employerShare28;
  Real48 employerShare29;
  friend bool operator==(const EmployerShares&, const EmployerShares&) = default;
};

// The bases from the prorated old-scale items 0-10 (old item 7 among them).
ContributionBases BasesFromOldScale(ConstEarningSlots oldScaleItems);

// The provident fund ceiling in force for the pay date.
Real48 ProvidentFundCeiling(DateDMY refDate);

// What the contributions take from the pay date alone.
struct ContributionRules {
  DateDMY refDate;
  bool teadyOnAllowances = false;  // TEADY is also withheld on the allowances
  Real48 providentFundCap;         // 4 % of the ceiling, rounded to cents
};

ContributionRules ContributionRulesFor(DateDMY refDate);

// The record flags and amounts the contributions read.
struct ContributionInputs {
  int insuranceCategory = 0;  // 0-13; anything above counts as "other"
  bool mtpyFull = false;
  bool newlyInsured = false;
  bool teadyMember = false;
  bool teadyBuyBack = false;
  bool monthWithheld = false;
  Real48 tsmedePension;
  bool specialCodeTau = false;
  Real48 alimony;
  Real48 seizure;
};

// The contributions step on the prorated old-scale items 0-10 and 12 and their bases. `items`
// holds the unified subtotal in item 11; writes items 13, 16, 17, 19, 21-29, 36 and 38 and
// returns the employer shares.
EmployerShares Contributions(const ContributionInputs& in, const ContributionBases& bases,
                             ConstEarningSlots oldScaleItems, const ContributionRules& rules,
                             PayItems& items);

}  // namespace payroll
