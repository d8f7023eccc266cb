#include "pay/payroll_calc.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/cp737.h"
#include "core/text.h"
#include "pay/net_rounding.h"
#include "pay/old_scale.h"
#include "pay/unified_earnings.h"

namespace payroll {
namespace {
using namespace literals;

// The schools edition pays every month in full.
constexpr int kDaysWorked = 30;
constexpr Real48 kNetStep = 2.00_r;
constexpr char kCodeAlpha = Cp737Char("α");
constexpr char kCodeTau = Cp737Char("Τ");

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

// One month in the making: the steps of the computation share the items being formed.
class MonthWork {
 public:
  // The month is formed in `month`, the caller's result, so that it is never copied.
  MonthWork(const UnifiedScale& scale, PayPeriod period, StaffCategory staff, SchoolsMonth& month)
      : scale_(scale), refDate_(period.RefDate()), staff_(staff), month_(month) {}
  MonthWork(const MonthWork&) = delete;
  MonthWork& operator=(const MonthWork&) = delete;

  void Compute(const PayRecord& record);

 private:
  Real48 Prorate(const Real48& amount) const;
  void ProrateEarnings();
  void SumEarnings();
  void SumDeductions();
  void ClearDeductions();
  void CopyRecordDeductions(const PayRecord& record);
  void WithholdMonth();
  void ApplyCodeAlpha();
  void RoundNet();

  const UnifiedScale& scale_;
  const DateDMY refDate_;
  const StaffCategory staff_;
  SchoolsMonth& month_;
  PayItems& items_ = month_.items;
  ContributionBases& bases_ = month_.bases;
  EmployerShares& shares_ = month_.shares;
};

void MonthWork::Compute(const PayRecord& record) {
  const std::string branch = record.Branch();
  const std::string specialCodes = record.SpecialCodes();
  const bool codeAlpha = specialCodes.find(kCodeAlpha) != std::string::npos;

  UnifiedEarnings(UnifiedInputsOf(record, branch), scale_, refDate_, EarningSlotsOf(items_));
  ProrateEarnings();
  SumEarnings();
  std::array<Real48, kEarningSlots> unified;
  std::copy_n(items_.begin(), kEarningSlots, unified.begin());

  // Contributions are still computed on what the employee would earn on the old scale; item 11
  // keeps the unified subtotal, which some of them rest on.
  OldScaleEarnings(OldScaleInputsOf(record, branch), staff_, refDate_, EarningSlotsOf(items_));
  ProrateEarnings();
  items_[item::kWorkingSlot] = Prorate(items_[item::kWorkingSlot]);
  bases_ = BasesFromOldScale(EarningSlotsOf(items_));
  shares_ = Contributions(ContributionInputsOf(record, specialCodes), bases_, refDate_, items_);
  std::copy(unified.begin(), unified.end(), items_.begin());  // item 11 never changed

  const bool earns = items_[item::kSubtotal] > 0_r;
  items_[item::kGross] = items_[item::kSubtotal] + items_[item::kEmployerContributions];
  items_[item::kIncomeTax] = Prorate(earns ? Round2(record.MonthlyTax()) : Real48());
  if (earns) CopyRecordDeductions(record);
  if (record.MonthWithheld() != 0) WithholdMonth();
  if (codeAlpha) ApplyCodeAlpha();
  SumDeductions();
  RoundNet();
}

Real48 MonthWork::Prorate(const Real48& amount) const {
  return Round2(amount * Real48::FromInt(kDaysWorked) / 30_r);
}

void MonthWork::ProrateEarnings() {
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i)
    items_[i] = Prorate(items_[i]);
}

void MonthWork::SumEarnings() {
  Real48 sum;
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i) sum += items_[i];
  items_[item::kSubtotal] = sum;
}

void MonthWork::SumDeductions() {
  Real48 sum;
  for (std::size_t i = item::kFirstDeduction; i <= item::kLastDeduction; ++i) sum += items_[i];
  items_[item::kTotalDeductions] = sum;
  items_[item::kNet] = items_[item::kGross] - sum;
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
  month_.taxBeforeRounding = items_[item::kIncomeTax];
  items_[item::kIncomeTax] = NetRounding(items_[item::kNet], items_[item::kIncomeTax], kNetStep);
  SumDeductions();
  items_[item::kFirstHalf] = Round2(items_[item::kNet] / 2_r);
  items_[item::kSecondHalf] = items_[item::kNet] - items_[item::kFirstHalf];
}

}  // namespace

SchoolsMonth PayrollCalc::Compute(const PayRecord& record, PayPeriod period,
                                  StaffCategory staff) const {
  SchoolsMonth month;
  MonthWork(scale_, period, staff, month).Compute(record);
  return month;
}

}  // namespace payroll
