#pragma once

#include <string_view>

#include "core/date_types.h"
#include "core/real48.h"
#include "pay/pay_items.h"
#include "pay/unified_scale.h"

namespace payroll {

// The record fields the unified-scale earnings rest on, whatever the record layout.
struct UnifiedInputs {
  std::string_view branch;  // category code, code page 737: its first two letters
  char grade = 0;           // grade letter, code page 737
  int step = 0;             // unified step as stored
  int children = 0;
  Real48 personalDifference;  // signed
  Real48 borderAllowance;     // item 5, as stored
  Real48 item6Amount;         // item 6, as stored
  Real48 positionAllowance;   // item 7, as stored
};

// The unified-scale fields of a month record of either layout, which name them alike.
template <class Record>
UnifiedInputs UnifiedInputsOf(const Record& r, std::string_view branch) {
  return {.branch = branch,
          .grade = r.Grade(),
          .step = r.Step(),
          .children = r.Children(),
          .personalDifference = r.PersonalDifference(),
          .borderAllowance = r.BorderAllowance(),
          .item6Amount = r.Item6Amount(),
          .positionAllowance = r.PositionAllowance()};
}

// How far the personal difference has been phased out at the pay date: 0 before November 2011,
// then 1, 2 and, from November 2013 on, 3.
int PersonalDifferencePhase(DateDMY refDate);

// The family allowance for a number of children.
Real48 FamilyAllowance(int children);

// Writes the unified-scale earnings into items 0-10 and 12: basic salary with the personal
// difference, family allowance, the reduction difference and the three record allowances; the
// other earnings become 0 and item 11 is left alone. StopProgram 7 for an unknown category and
// 10 for an unknown grade letter, before anything is written.
void UnifiedEarnings(const UnifiedInputs& in, const UnifiedScale& scale, DateDMY refDate,
                     EarningSlots items);
// The same in a known phase of the personal difference.
void UnifiedEarnings(const UnifiedInputs& in, const UnifiedScale& scale, int phase,
                     EarningSlots items);

}  // namespace payroll
