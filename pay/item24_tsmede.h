#pragma once

#include "core/date_types.h"
#include "core/real48.h"

namespace payroll {

// The monthly ceiling of the item 24 contribution for the pay date: drachma amounts for
// 1997-2002 converted at 340.75 and rounded to cents, 62.00 from 2003 on, 0 up to 1/1/1997.
Real48 ContributionCeiling(DateDMY refDate);

struct Item24Inputs {
  int insuranceCategory = 0;
  bool newlyInsured = false;
  Real48 oldBasic;
  Real48 oldTotal;
  // The two amounts withheld instead when the employee is not newly insured (alimony and
  // seizure in the schools edition).
  Real48 alimony;
  Real48 seizure;
  DateDMY refDate;
};

struct Item24Result {
  Real48 amount;
  Real48 employerShare;
};

// Newly insured employees pay a capped contribution on the old basic salary, or with an
// employer part on the old total; everybody else has the two record amounts withheld.
Item24Result ComputeItem24(const Item24Inputs& in);

struct TsmedeInputs {
  int insuranceCategory = 0;
  Real48 oldTotal;
  Real48 tsmedePension;         // the value 5 marks the reduced rate
  bool specialCodeTau = false;  // the special code "Τ": no special contribution
  Real48 subtotal;              // item 11: nothing is due in a month without earnings
};

// The five TSMEDE amounts (pension, special contribution, lump sum, ΚΥΤ, supplementary
// insurance) and the employer parts included in the pension, ΚΥΤ and supplementary amounts.
struct TsmedeResult {
  Real48 pension;
  Real48 special;
  Real48 lumpSum;
  Real48 kyt;
  Real48 supplementary;
  Real48 employerShare25;  // in the pension
  Real48 employerShare28;  // in ΚΥΤ
  Real48 employerShare29;  // in the supplementary insurance
};

TsmedeResult ComputeTsmede(const TsmedeInputs& in);

}  // namespace payroll
