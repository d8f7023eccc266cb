#include "pay/payroll_calc.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/cp737.h"
#include "pay/full_month.h"
#include "pay/net_rounding.h"
#include "pay/old_scale.h"
#include "pay/unified_earnings.h"

namespace payroll {
namespace {
using namespace literals;

constexpr NetStep kNetStep = 2.00_r;
constexpr char kCodeAlpha = Cp737Char("α");
constexpr char kCodeTau = Cp737Char("Τ");

using OldScaleItems = std::array<Real48, kEarningSlots>;

// One month in the making: the steps of the computation share the items being formed.
class MonthWork {
 public:
  // The month is formed in the caller's `items`, all zero, so that it is never copied.
  MonthWork(const UnifiedScale& scale, const SchoolsPeriodRules& rules, PayItems& items,
            SchoolsMonthDetails& details)
      : scale_(scale), rules_(rules), items_(items), details_(details) {}
  MonthWork(const MonthWork&) = delete;
  MonthWork& operator=(const MonthWork&) = delete;

  void Compute(const PayRecord& record);

 private:
  void ProrateEarnings();
  void SumEarnings();
  Real48 SumOf(std::size_t first, std::size_t last) const;
  void OldScaleEarnings(const PayRecord& record, std::string_view branch, OldScaleItems& old) const;
  void SumDeductions();
  void ClearDeductions();
  void CopyRecordDeductions(const PayRecord& record);
  void WithholdMonth();
  void ApplyCodeAlpha();
  void RoundNet();

  const UnifiedScale& scale_;
  const SchoolsPeriodRules& rules_;
  PayItems& items_;
  SchoolsMonthDetails& details_;
  ContributionBases& bases_ = details_.bases;
  EmployerShares& shares_ = details_.shares;
};

void MonthWork::Compute(const PayRecord& record) {
  const std::string_view branch = record.BranchText();
  const std::string_view specialCodes = record.SpecialCodesText();
  const bool codeAlpha = specialCodes.find(kCodeAlpha) != std::string_view::npos;

  UnifiedEarnings(UnifiedInputsOf(record, branch), scale_, rules_.PersonalDifferencePhase(),
                  EarningSlotsOf(items_));
  ProrateEarnings();
  SumEarnings();

  // Contributions are still computed on what the employee would earn on the old scale, kept
  // aside; item 11 keeps the unified subtotal, which some of them rest on.
  OldScaleItems old;
  OldScaleEarnings(record, branch, old);
  bases_ = BasesFromOldScale(old);
  shares_ = Contributions(ContributionInputsOf(record, specialCodes), bases_, old,
                          rules_.Contributions(), items_);

  const bool earns = items_[item::kSubtotal] > 0_r;
  items_[item::kGross] = items_[item::kSubtotal] + items_[item::kEmployerContributions];
  if (earns) {
    items_[item::kIncomeTax] = ProrateFullMonthCents(Round2(record.MonthlyTax()));
    CopyRecordDeductions(record);
  }
  if (record.MonthWithheld() != 0) WithholdMonth();
  if (codeAlpha) ApplyCodeAlpha();
  SumDeductions();
  RoundNet();
}

void MonthWork::ProrateEarnings() {
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i)
    items_[i] = ProrateFullMonth(items_[i]);
}

void MonthWork::SumEarnings() {
  items_[item::kSubtotal] = SumOf(item::kFirstEarning, item::kLastEarning);
}

// Items first to last added in order; a 0 is passed over, as adding it changes nothing.
Real48 MonthWork::SumOf(std::size_t first, std::size_t last) const {
  Real48 sum;
  for (std::size_t i = first; i <= last; ++i)
    if (!items_[i].IsZero()) sum += items_[i];
  return sum;
}

// The old-scale items, prorated: those of the period from its rules, the record's amounts
// prorated here. An amount that went through a cut or Round2 is in cents already.
void MonthWork::OldScaleEarnings(const PayRecord& record, std::string_view branch,
                                 OldScaleItems& old) const {
  const OldScaleClass cls = ParseCategoryCode(branch);
  const OldScaleInputs in = OldScaleInputsOf(record, branch);
  const OldScaleRules& oldRules = rules_.OldScale();
  OldScaleRecordItems(in, oldRules, old);
  const bool cut = oldRules.cutCount > 0;
  const auto prorateCut = [cut](const Real48& x) {
    return cut ? ProrateFullMonthCents(x) : ProrateFullMonth(x);
  };
  old[item::kBasicSalary] = rules_.OldBasicSalary(cls, in.oldStep);
  old[item::kFamilyAllowance] = ProrateFullMonth(old[item::kFamilyAllowance]);
  old[item::kItem2] = ProrateFullMonth(old[item::kItem2]);
  old[item::kReductionDifference] = prorateCut(old[item::kReductionDifference]);
  old[item::kFestiveAllowance] = rules_.FestiveAllowance();
  old[item::kBorderAllowance] = prorateCut(old[item::kBorderAllowance]);
  old[item::kItem6] = oldRules.staff == StaffCategory::kTeaching
                          ? prorateCut(old[item::kItem6])
                          : ProrateFullMonth(old[item::kItem6]);
  old[item::kPositionAllowance] = prorateCut(old[item::kPositionAllowance]);
  old[item::kItem8] = prorateCut(old[item::kItem8]);
  old[item::kItem9] = ProrateFullMonthCents(old[item::kItem9]);
  old[item::kTargetsIncentive] = rules_.TargetsIncentive();
  old[item::kWorkingSlot] = rules_.ClassAmountHalf(cls, in.oldStep);
}

void MonthWork::SumDeductions() {
  items_[item::kTotalDeductions] = SumOf(item::kFirstDeduction, item::kLastDeduction);
  items_[item::kNet] = items_[item::kGross] - items_[item::kTotalDeductions];
}

void MonthWork::ClearDeductions() {
  std::fill(items_.begin() + item::kFirstDeduction, items_.begin() + item::kLastDeduction + 1,
            Real48());
}

// Copied as stored: no rounding, and a loan counts whatever its end date.
void MonthWork::CopyRecordDeductions(const PayRecord& record) {
  items_[item::kMtNewAppointee] = record.MtNewAmount();
  items_[item::kTeadyNewAppointee] = record.TeadyNewAmount();
  for (int slot = 0; slot < PayRecord::kLoanCount; ++slot)
    items_[item::kLoanItems[slot]] = record.Get(PayRecord::LoanAmountField(slot));
}

// The whole subtotal is withheld as unduly paid, and no employer contribution is due.
void MonthWork::WithholdMonth() {
  ClearDeductions();
  items_[item::kEmployerContributions] = Real48();
  items_[item::kGross] = items_[item::kSubtotal];
  items_[item::kUndulyPaid] = items_[item::kGross];
  shares_ = EmployerShares{};
}

// Nothing is paid out: the employer contributions go to TEADY, the rest is withheld as unduly
// paid.
void MonthWork::ApplyCodeAlpha() {
  ClearDeductions();
  items_[item::kTeady] = items_[item::kEmployerContributions];
  items_[item::kGross] = items_[item::kSubtotal] + items_[item::kEmployerContributions];
  items_[item::kUndulyPaid] = items_[item::kGross] - items_[item::kEmployerContributions];
}

void MonthWork::RoundNet() {
  details_.taxBeforeRounding = items_[item::kIncomeTax];
  items_[item::kIncomeTax] = NetRounding(items_[item::kNet], items_[item::kIncomeTax], kNetStep);
  SumDeductions();
  items_[item::kFirstHalf] = Round2(items_[item::kNet] / 2_r);
  items_[item::kSecondHalf] = items_[item::kNet] - items_[item::kFirstHalf];
}

}  // namespace

ContributionInputs ContributionInputsOf(const PayRecord& r, std::string_view specialCodes) {
  return {.insuranceCategory = r.InsuranceCategory(),
          .mtpyFull = r.MtpyFull() != 0,
          .newlyInsured = r.NewlyInsured() != 0,
          .teadyMember = r.TeadyMember() != 0,
          .teadyBuyBack = r.TeadyBuyBack() != 0,
          .monthWithheld = r.MonthWithheld() != 0,
          .tsmedePension = r.TsmedePension(),
          .specialCodeTau = specialCodes.find(kCodeTau) != std::string_view::npos,
          .alimony = r.Alimony(),
          .seizure = r.Seizure()};
}

SchoolsMonth PayrollCalc::Compute(const PayRecord& record, const Rules& rules) const {
  SchoolsMonth month;
  static_cast<SchoolsMonthDetails&>(month) = Compute(record, rules, month.items);
  return month;
}

SchoolsMonthDetails PayrollCalc::Compute(const PayRecord& record, const Rules& rules,
                                         PayItems& items) const {
  SchoolsMonthDetails details;
  MonthWork(scale_, rules, items, details).Compute(record);
  return details;
}

}  // namespace payroll
