#include "pay/payroll_calc.h"

#include <algorithm>
#include <string_view>

#include "core/cp737.h"
#include "core/text.h"
#include "pay/net_rounding.h"
#include "pay/old_scale.h"
#include "pay/unified_earnings.h"

namespace payroll {
namespace {
using namespace literals;

constexpr std::size_t kPeriodTitleLength = 55;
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

}  // namespace

void PayrollCalc::Init(PayPeriod period, StaffCategory staff) {
  refDate_ = period.RefDate();
  staff_ = staff;
  daysWorked_ = 30;
  periodTitle_ =
      (PeriodName(period.month) + " " + LongToStr(period.year, 4)).substr(0, kPeriodTitleLength);
}

void PayrollCalc::Compute(const PayRecord& record) {
  const std::string branch = record.Branch();
  const std::string specialCodes = record.SpecialCodes();
  const bool codeAlpha = specialCodes.find(kCodeAlpha) != std::string::npos;
  items_.fill({});

  UnifiedEarnings(UnifiedInputsOf(record, branch), scale_, refDate_, EarningSlotsOf(items_));
  ProrateEarnings();
  SumEarnings();
  const PayItems unified = items_;

  // Contributions are still computed on what the employee would earn on the old scale; item 11
  // keeps the unified subtotal, which some of them rest on.
  OldScaleEarnings(OldScaleInputsOf(record, branch), staff_, refDate_, EarningSlotsOf(items_));
  ProrateEarnings();
  items_[item::kWorkingSlot] = Prorate(items_[item::kWorkingSlot]);
  bases_ = BasesFromOldScale(EarningSlotsOf(items_));
  shares_ = Contributions(ContributionInputsOf(record, specialCodes), bases_, refDate_, items_);
  std::copy_n(unified.begin(), kEarningSlots, items_.begin());  // item 11 never changed

  const bool earns = items_[item::kSubtotal] > 0_r;
  items_[item::kGross] = items_[item::kSubtotal] + items_[item::kEmployerContributions];
  items_[item::kIncomeTax] = Prorate(earns ? Round2(record.MonthlyTax()) : Real48());
  if (earns) CopyRecordDeductions(record);
  if (record.MonthWithheld() != 0) WithholdMonth();
  if (codeAlpha) ApplyCodeAlpha();
  SumDeductions();
  RoundNet();
}

Real48 PayrollCalc::Prorate(const Real48& amount) const {
  return Round2(amount * Real48::FromInt(daysWorked_) / 30_r);
}

void PayrollCalc::ProrateEarnings() {
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i)
    items_[i] = Prorate(items_[i]);
}

void PayrollCalc::SumEarnings() {
  Real48 sum;
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i) sum += items_[i];
  items_[item::kSubtotal] = sum;
}

void PayrollCalc::SumDeductions() {
  Real48 sum;
  for (std::size_t i = item::kFirstDeduction; i <= item::kLastDeduction; ++i) sum += items_[i];
  items_[item::kTotalDeductions] = sum;
  items_[item::kNet] = items_[item::kGross] - sum;
}

void PayrollCalc::ClearDeductions() {
  std::fill(items_.begin() + item::kFirstDeduction, items_.begin() + item::kLastDeduction + 1,
            Real48());
}

// Copied as stored: no rounding, and a loan counts whatever its end date.
void PayrollCalc::CopyRecordDeductions(const PayRecord& record) {
  items_[item::kMtNewAppointee] = record.MtNewAmount();
  items_[item::kTeadyNewAppointee] = record.TeadyNewAmount();
  for (int slot = 0; slot < PayRecord::kLoanCount; ++slot)
    items_[item::kLoanItems[slot]] = record.Get(PayRecord::LoanAmountField(slot));
}

// The whole subtotal is withheld as unduly paid, and no employer contribution is due.
void PayrollCalc::WithholdMonth() {
  ClearDeductions();
  items_[item::kEmployerContributions] = Real48();
  items_[item::kGross] = items_[item::kSubtotal];
  items_[item::kUndulyPaid] = items_[item::kGross];
  shares_ = EmployerShares{};
}

// Nothing is paid out: the employer contributions go to TEADY, the rest is withheld as unduly
// paid.
void PayrollCalc::ApplyCodeAlpha() {
  ClearDeductions();
  items_[item::kTeady] = items_[item::kEmployerContributions];
  items_[item::kGross] = items_[item::kSubtotal] + items_[item::kEmployerContributions];
  items_[item::kUndulyPaid] = items_[item::kGross] - items_[item::kEmployerContributions];
}

void PayrollCalc::RoundNet() {
  items_[item::kIncomeTax] = NetRounding(items_[item::kNet], items_[item::kIncomeTax], kNetStep);
  SumDeductions();
  items_[item::kFirstHalf] = Round2(items_[item::kNet] / 2_r);
  items_[item::kSecondHalf] = items_[item::kNet] - items_[item::kFirstHalf];
}

}  // namespace payroll
