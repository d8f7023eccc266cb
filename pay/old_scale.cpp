/*
 * Rebuilds the earnings an employee would have on the old pay scale from the branch code, the
 * step, the staff category and the pay date. OldScaleEarnings first parses the code into a class,
 * then gathers the dated rules, and fills the slots from these and the record's own amounts. The
 * class number selects the factor, supplement and class amount from parallel tables. Nothing is
 * kept between calls, and a branch code whose specialty is not a number ends in StopProgram.
 */
#include "pay/old_scale.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "core/errors.h"
#include "core/text.h"
#include "pay/effective_date.h"
#include "pay/unified_scale.h"

namespace payroll {
namespace {
using namespace literals;

constexpr int kClassCount = kOldScaleClassCount;

// Category indexes of FindCategory.
constexpr int kYe = 0, kDe = 1, kTe = 2, kPe = 3;

// Before the first row is in force the base is 0, and the salary computed from it is 0 too.
constexpr std::array<DatedValue<Real48>, 4> kBaseAmounts = {{
    {FirstOf(1, 2004), 590_r},
    {FirstOf(1, 2005), 611_r},
    {FirstOf(1, 2006), 629_r},
    {FirstOf(1, 2007), 651_r},
}};
constexpr Real48 kStepIncrementRate = 0.0424_r;
// Indexed by the class number ClassOf returns, as are the supplements and class amounts, so the
// order must match in all of them. Classes 1 and 4 share a factor but not a supplement.
constexpr std::array<Real48, kClassCount> kClassFactors = {1.00_r, 1.17_r, 1.31_r, 1.37_r, 1.17_r};
constexpr std::array<Real48, kClassCount> kClassSupplements = {29_r, 32_r, 45_r, 50_r, 40_r};
constexpr Real48 kTeachingSupplement = 50_r;
constexpr DateDMY kSupplementFrom = FirstOf(1, 2008);
constexpr DateDMY kSecondRaiseFrom = FirstOf(10, 2008);

// Class amounts before and from 1/1/2008 (old item 12 is half of it).
constexpr DateDMY kClassAmountChange = FirstOf(1, 2008);
constexpr std::array<Real48, kClassCount> kClassAmountsBefore = {86_r, 96_r, 135_r, 150_r, 120_r};
constexpr std::array<Real48, kClassCount> kClassAmountsFrom = {57_r, 64_r, 90_r, 100_r, 80_r};
constexpr Real48 kTeachingClassAmountBefore = 150_r;
constexpr Real48 kTeachingClassAmountFrom = 100_r;
constexpr Real48 kLowStepAddition = 10_r;

// Old item 4, teaching staff only.
constexpr std::array<DatedValue<Real48>, 8> kOldItem4 = {{
    {FirstOf(1, 2007), 17.50_r},
    {FirstOf(7, 2007), 35.00_r},
    {FirstOf(1, 2008), 70.00_r},
    {FirstOf(1, 2009), 105.00_r},
    {FirstOf(1, 2010), 92.40_r},
    {FirstOf(4, 2010), 67.20_r},
    {FirstOf(5, 2010), 92.40_r},
    {FirstOf(6, 2010), 85.01_r},
}};

// Old item 10, teaching staff only.
constexpr std::array<DatedValue<Real48>, 10> kOldItem10 = {{
    {FirstOf(1, 2004), 302.00_r},
    {FirstOf(1, 2005), 310.76_r},
    {FirstOf(1, 2006), 321.64_r},
    {FirstOf(1, 2007), 331.93_r},
    {FirstOf(1, 2008), 341.56_r},
    {FirstOf(1, 2009), 355.91_r},
    {FirstOf(1, 2010), 313.20_r},
    {FirstOf(4, 2010), 237.18_r},
    {FirstOf(5, 2010), 313.20_r},
    {FirstOf(6, 2010), 288.14_r},
}};

// Unlike the tables above, these rows add up: once both are in force an allowance of 100 becomes
// 88.00 and then 80.96.
constexpr std::array<DatedValue<Real48>, 2> kAllowanceCuts = {{
    {FirstOf(1, 2010), 0.88_r},
    {FirstOf(6, 2010), 0.92_r},
}};

// Whole euros as the old scale counts them: add 0.5 and drop the fraction (toward zero, so a
// negative amount goes up).
Real48 Whole(const Real48& x) {
  return (x + 0.5_r).IntPart();
}

// A specialty number: optional blanks, an optional sign and at least one digit, nothing else.
bool ParseSpecialtyNumber(std::string_view text, int& number) {
  // Trailing blanks would be refused here, so ParseCategoryCode strips them first. `number` is
  // written only on success.
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i == text.size()) return false;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    // Cannot overflow as called: the code is cut to six characters and two go to the letters,
    // which leaves at most four digits.
    value = value * 10 + (text[i] - '0');
  }
  number = negative ? -value : value;
  return true;
}

OldScaleClass ClassOf(std::optional<int> category, int specialty) {
  // The specialties 8, 12 and 14 are matched on the low byte alone, so 264 counts as 8. The tests
  // against 0 and 1 use the full number.
  const std::uint8_t lowByte = static_cast<std::uint8_t>(specialty);
  // An unknown category becomes -1, which matches no case and yields the default class.
  switch (category.value_or(-1)) {
    case kYe:
      return {0, 18, false};
    case kDe:
      return specialty == 1 ? OldScaleClass{1, 17, true} : OldScaleClass{1, 18, false};
    case kTe:
      return specialty == 0 ? OldScaleClass{4, 17, false} : OldScaleClass{2, 18, false};
    case kPe:
      if (specialty == 0) return {4, 17, false};
      if (lowByte == 8 || lowByte == 12 || lowByte == 14) return {3, 17, false};
      return {3, 18, false};
    default:
      return {};
  }
}

// Any other suffix, or none, leaves the limit that ClassOf chose.
void ApplyStepLimitSuffix(char suffix, OldScaleClass& cls) {
  if (suffix == '4') cls.stepLimit = 18;
  if (suffix == '5') cls.stepLimit = 17;
  if (suffix == '6') cls.stepLimit = 16;
}

Real48 TeachingOnly(StaffCategory staff, const Real48& amount) {
  return staff == StaffCategory::kTeaching ? amount : Real48();
}

}  // namespace

OldScaleClass ParseCategoryCode(std::string_view branch) {
  // Only six characters are read, so a suffix further on is lost. Two letters followed by 08/5
  // just fit: specialty 8 and suffix 5, which sets the step limit to 17.
  const std::string_view code = branch.substr(0, 6);
  const std::size_t slash = code.find('/');
  const char suffix =
      slash != std::string_view::npos && slash + 1 < code.size() ? code[slash + 1] : '\0';
  const std::string_view proper = WithoutLeadingBlanks(code.substr(0, slash));
  // The min keeps substr from throwing when fewer than two characters remain.
  const std::string_view afterLetters =
      WithoutTrailingBlanks(proper.substr(std::min<std::size_t>(2, proper.size())));
  // No number after the letters counts as specialty 2.
  const std::string_view specialtyText = afterLetters.empty() ? "2" : afterLetters;
  int specialty = 0;
  if (!ParseSpecialtyNumber(specialtyText, specialty)) throw StopProgram(stop_code::kBadBranch);
  OldScaleClass cls = ClassOf(FindCategory(proper), specialty);
  ApplyStepLimitSuffix(suffix, cls);
  return cls;
}

OldScaleRules OldScaleRulesFor(StaffCategory staff, DateDMY refDate) {
  OldScaleRules rules;
  rules.staff = staff;
  // There is no break, because every cut in force is collected, in date order. cutFactors needs
  // room for all rows of kAllowanceCuts.
  for (const DatedValue<Real48>& rule : kAllowanceCuts)
    if (InForce(rule.from, refDate)) rules.cutFactors[rules.cutCount++] = rule.value;
  rules.festiveAllowance = TeachingOnly(staff, ValueInForce(kOldItem4, Real48(), refDate));
  rules.targetsIncentive = TeachingOnly(staff, Round2(ValueInForce(kOldItem10, Real48(), refDate)));
  return rules;
}

Real48 AllowanceCut(const Real48& x, const OldScaleRules& rules) {
  if (x.IsZero()) return {};  // and so is every cut of it
  Real48 cut = x;
  // Each cut is rounded before the next is applied, so the factors cannot be merged: 10.01 becomes
  // 8.81 and then 8.11, while a single cut by 0.8096 would give 8.10. With no cut in force the
  // amount returns unrounded.
  for (std::size_t i = 0; i < rules.cutCount; ++i) cut = Round2(cut * rules.cutFactors[i]);
  return cut;
}

Real48 OldBasicSalary(const OldScaleClass& cls, int oldStep, StaffCategory staff, DateDMY refDate) {
  const Real48 base = ValueInForce(kBaseAmounts, Real48(), refDate);
  const Real48 increment = Whole(base * kStepIncrementRate);
  // Step 18 earns the bare base and each lower step one increment more. In mid-2007 the base is
  // 651 and the increment 28, so step 10 in class 3 gives (8 × 28 + 651) × 1.37 = 1198.75, counted
  // as 1199.
  const Real48 scaled =
      Whole((Real48::FromInt(18 - oldStep) * increment + base) * kClassFactors[cls.oldScaleClass]);
  if (!InForce(kSupplementFrom, refDate)) return scaled;
  const Real48 supplement = staff == StaffCategory::kTeaching || cls.de1Mark
                                ? kTeachingSupplement
                                : kClassSupplements[cls.oldScaleClass];
  const Real48 sum = scaled + supplement;
  // Both raises are taken on the same sum and made whole separately; the second does not build on
  // the first. From 1199 + 50 = 1249 the first adds 31 and the second 25, giving 1305.
  Real48 salary = sum + Whole(sum * 2.5_r / 100_r);
  if (InForce(kSecondRaiseFrom, refDate)) salary += Whole(sum * 2_r / 100_r);
  return salary;
}

Real48 ClassAmountHalf(const OldScaleClass& cls, int oldStep, StaffCategory staff,
                       DateDMY refDate) {
  const bool from2008 = InForce(kClassAmountChange, refDate);
  Real48 amount;
  if (staff == StaffCategory::kTeaching) {
    amount = from2008 ? kTeachingClassAmountFrom : kTeachingClassAmountBefore;
  } else {
    amount = (from2008 ? kClassAmountsFrom : kClassAmountsBefore)[cls.oldScaleClass];
    // The step limit, and so the code's suffix, decides who gets the addition: steps up to 5 with
    // limit 18, up to 4 with limit 17. In class 0 before 2008, step 5 has 86 + 10, halved to
    // 48.00.
    if (cls.oldScaleClass <= 1 && oldStep <= cls.stepLimit - 13) amount += kLowStepAddition;
  }
  return Round2(amount / 2_r);
}

void OldScaleRecordItems(const OldScaleInputs& in, const OldScaleRules& rules, EarningSlots items) {
  items[item::kFamilyAllowance] = in.familyAllowanceOld;
  items[item::kItem2] = in.item2Amount;
  items[item::kReductionDifference] = AllowanceCut(in.reductionDifference, rules);
  items[item::kBorderAllowance] = AllowanceCut(in.borderAllowanceOld, rules);
  items[item::kPositionAllowance] = AllowanceCut(in.positionAllowanceOld, rules);
  items[item::kItem8] = AllowanceCut(in.item8Amount, rules);
  // Item 6 is cut for teaching staff only; for others the record amount passes unchanged, as the
  // family allowance and item 2 do for everyone.
  items[item::kItem6] = rules.staff == StaffCategory::kTeaching
                            ? AllowanceCut(in.item6AmountOld, rules)
                            : in.item6AmountOld;
  // The outer rounding matters when no cut is in force, since AllowanceCut then hands the amount
  // back as entered.
  items[item::kItem9] = Round2(AllowanceCut(in.item9Amount, rules));
}

void OldScaleEarnings(const OldScaleInputs& in, StaffCategory staff, DateDMY refDate,
                      EarningSlots items) {
  // Parsing comes first, so a bad branch code stops the run before any slot is written.
  const OldScaleClass cls = ParseCategoryCode(in.branch);
  const OldScaleRules rules = OldScaleRulesFor(staff, refDate);
  items[item::kBasicSalary] = OldBasicSalary(cls, in.oldStep, staff, refDate);
  OldScaleRecordItems(in, rules, items);
  items[item::kFestiveAllowance] = rules.festiveAllowance;
  items[item::kWorkingSlot] = ClassAmountHalf(cls, in.oldStep, staff, refDate);
  items[item::kTargetsIncentive] = rules.targetsIncentive;
}

}  // namespace payroll
