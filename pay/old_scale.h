#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/date_types.h"
#include "core/real48.h"
#include "pay/pay_items.h"

namespace payroll {

inline constexpr int kOldScaleClassCount = 5;

// What the category code means on the old pay scale.
struct OldScaleClass {
  int oldScaleClass = 3;  // 0-4: the factor, supplement and class amount to use
  int stepLimit = 18;
  bool de1Mark = false;  // ΔΕ with specialty number 1
  friend bool operator==(const OldScaleClass&, const OldScaleClass&) = default;
};

// Parses a category code such as ΠΕ70 or ΠΕ70/5: the category letters and the specialty number
// give class and step limit, a suffix "/4", "/5" or "/6" overrides the limit. StopProgram 7 when
// the specialty number is not an integer.
OldScaleClass ParseCategoryCode(std::string_view branch);

// The record fields the old-scale earnings rest on, whatever the record layout.
struct OldScaleInputs {
  std::string_view branch;  // category code, code page 737
  int oldStep = 0;
  Real48 familyAllowanceOld;    // old item 1
  Real48 item2Amount;           // old item 2
  Real48 reductionDifference;   // old item 3
  Real48 borderAllowanceOld;    // old item 5
  Real48 item6AmountOld;        // old item 6
  Real48 positionAllowanceOld;  // old item 7
  Real48 item8Amount;           // old item 8
  Real48 item9Amount;           // old item 9
};

// The old-scale fields of a month record of either layout, which name them alike.
template <class Record>
OldScaleInputs OldScaleInputsOf(const Record& r, std::string_view branch) {
  return {.branch = branch,
          .oldStep = r.OldStep(),
          .familyAllowanceOld = r.FamilyAllowanceOld(),
          .item2Amount = r.Item2Amount(),
          .reductionDifference = r.ReductionDifference(),
          .borderAllowanceOld = r.BorderAllowanceOld(),
          .item6AmountOld = r.Item6AmountOld(),
          .positionAllowanceOld = r.PositionAllowanceOld(),
          .item8Amount = r.Item8Amount(),
          .item9Amount = r.Item9Amount()};
}

// What the old scale takes from the staff category and the pay date alone.
struct OldScaleRules {
  StaffCategory staff = StaffCategory::kTeaching;
  // The allowance cuts in force, in the order they apply: none before 2010.
  std::array<Real48, 2> cutFactors{};
  std::size_t cutCount = 0;
  Real48 festiveAllowance;  // item 4
  Real48 targetsIncentive;  // item 10
};

OldScaleRules OldScaleRulesFor(StaffCategory staff, DateDMY refDate);

// x reduced by the cuts of 2010 that the rules hold: 12 % from January, a further 8 % from June,
// each rounded to cents; unchanged before 2010.
Real48 AllowanceCut(const Real48& x, const OldScaleRules& rules);

// The old-scale basic salary in whole euros.
Real48 OldBasicSalary(const OldScaleClass& cls, int oldStep, StaffCategory staff, DateDMY refDate);

// Old item 12: half the class amount, rounded to cents.
Real48 ClassAmountHalf(const OldScaleClass& cls, int oldStep, StaffCategory staff, DateDMY refDate);

// Items 1-3 and 5-9, the record's amounts with the cuts of the rules; the others are left alone.
void OldScaleRecordItems(const OldScaleInputs& in, const OldScaleRules& rules, EarningSlots items);

// Overwrites items 0-10 and 12 with what the employee would earn on the old pay scale; item 11
// is left alone. StopProgram 7 for a specialty number that is not an integer.
void OldScaleEarnings(const OldScaleInputs& in, StaffCategory staff, DateDMY refDate,
                      EarningSlots items);

}  // namespace payroll
