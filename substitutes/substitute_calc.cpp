#include "substitutes/substitute_calc.h"

#include <algorithm>
#include <span>

#include "core/cp737.h"
#include "core/text.h"
#include "pay/insurance.h"
#include "pay/item24_tsmede.h"
#include "pay/net_rounding.h"
#include "pay/old_scale.h"
#include "pay/unified_earnings.h"
#include "substitutes/days_worked.h"
#include "substitutes/ika.h"

namespace payroll {
namespace {
using namespace literals;
namespace si = substitute_item;

constexpr std::size_t kPeriodTitleLength = 55;
// The amount paid out is rounded to a whole euro.
constexpr Real48 kNetStep = 1.00_r;
constexpr Real48 kOaedRate = 1_r;
constexpr char kCodeTau = Cp737Char("Τ");

}  // namespace

void SubstituteCalc::Init(PayPeriod period, StaffCategory staff) {
  period_ = period;
  staff_ = staff;
  periodTitle_ =
      (PeriodName(period.month) + " " + LongToStr(period.year, 4)).substr(0, kPeriodTitleLength);
}

void SubstituteCalc::Compute(const SubstitutePayRecord& record) {
  items_.fill({});
  daysWorked_ = payroll::DaysWorked(record.ServiceStart(), record.ServiceEnd(), period_);
  factor_ = payroll::PartTimeFactor(staff_, record.DailyHours());
  const std::string branch = record.Branch();
  const DateDMY refDate = period_.RefDate();

  UnifiedEarnings(UnifiedInputsOf(record, branch), scale_, refDate, EarningSlotsOf(items_));
  ProrateEarnings();
  items_[item::kSubtotal] = SumOfEarnings();
  const bool noEarnings = items_[item::kSubtotal].IsZero();
  const SubstituteItems unified = items_;

  // The contributions rest on what the employee would earn on the old scale, prorated alike;
  // item 11 keeps the unified subtotal, which OAED and TSMEDE rest on.
  OldScaleEarnings(OldScaleInputsOf(record, branch), staff_, refDate, EarningSlotsOf(items_));
  ProrateEarnings();
  items_[item::kWorkingSlot] = Prorate(items_[item::kWorkingSlot]);
  bases_ = ContributionBases{};  // the pension bases of the schools edition are not formed
  if (!noEarnings) {
    bases_.oldBasic = items_[item::kBasicSalary];
    bases_.oldTotal = SumOfEarnings();
  }
  Contributions(record);
  std::copy_n(unified.begin(), kEarningSlots, items_.begin());  // item 11 never changed

  const bool earns = items_[item::kSubtotal] > 0_r;
  items_[si::kGross] =
      items_[item::kSubtotal] + items_[si::kEmployerShares] + items_[si::kIkaEmployerShare];
  items_[si::kIncomeTax] = Prorate(earns ? Round2(record.MonthlyTax()) : Real48());
  if (earns) CopyRecordDeductions(record);
  if (record.MonthWithheld() != 0) WithholdMonth();
  SumDeductions();
  RoundNet();
}

Real48 SubstituteCalc::Prorate(const Real48& amount) const {
  return Round2(amount * factor_ * Real48::FromInt(daysWorked_) / 30_r);
}

void SubstituteCalc::ProrateEarnings() {
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i)
    items_[i] = Prorate(items_[i]);
}

Real48 SubstituteCalc::SumOfEarnings() const {
  Real48 sum;
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i) sum += items_[i];
  return sum;
}

// Item 24 of the schools edition becomes ΤΕΑΧ; the TSMEDE items move to their places in this
// list. ΜΤΠΥ, the union contribution and ΤΠΔΥ stay 0.
void SubstituteCalc::Contributions(const SubstitutePayRecord& record) {
  const Item24Result teach = ComputeItem24({.insuranceCategory = record.InsuranceCategory(),
                                            .newlyInsured = record.NewlyInsured() != 0,
                                            .oldBasic = bases_.oldBasic,
                                            .oldTotal = bases_.oldTotal,
                                            .alimony = record.Item18AmountA(),
                                            .seizure = record.Item18AmountB(),
                                            .refDate = period_.RefDate()});
  const TsmedeResult tsmede = ComputeTsmede({.insuranceCategory = record.InsuranceCategory(),
                                             .oldTotal = bases_.oldTotal,
                                             .tsmedePension = record.TsmedePension(),
                                             .specialCodeTau = record.SpecialCode() == kCodeTau,
                                             .subtotal = items_[item::kSubtotal]});
  items_[si::kTeach] = teach.amount;
  items_[si::kTsmedePension] = tsmede.pension;
  items_[si::kTsmedeSpecial] = tsmede.special;
  items_[si::kTsmedeLumpSum] = tsmede.lumpSum;
  items_[si::kTsmedeKyt] = tsmede.kyt;
  items_[si::kTsmedeSupplementary] = tsmede.supplementary;
  shares_ = {.employerTeadyShare = {},
             .employerShare24 = teach.employerShare,
             .employerShare25 = tsmede.employerShare25,
             .employerShare28 = tsmede.employerShare28,
             .employerShare29 = tsmede.employerShare29};
  // A withheld month clears this again with the other shares.
  items_[si::kEmployerShares] = shares_.employerShare24 + shares_.employerShare25 +
                                shares_.employerShare28 + shares_.employerShare29;
  Ika(record);
  items_[si::kOaed] = Round2(Percent(items_[item::kSubtotal], kOaedRate));
}

// The employer's IKA share is paid into gross and withheld again with the insured share.
void SubstituteCalc::Ika(const SubstitutePayRecord& record) {
  if (record.IkaInsured() != 0) {
    const IkaContributions ika = ComputeIka({.package = record.IkaPackage(),
                                             .reducedRate = record.IkaReducedRate() != 0,
                                             .oldBasic = bases_.oldBasic,
                                             .oldTotal = bases_.oldTotal});
    items_[si::kIkaInsured] = ika.insured;
    items_[si::kIkaEmployer] = ika.employer;
  }
  items_[si::kIkaTotal] = items_[si::kIkaEmployer] + items_[si::kIkaInsured];
  items_[si::kIkaEmployerShare] = items_[si::kIkaEmployer];
}

// Copied as stored, without rounding.
void SubstituteCalc::CopyRecordDeductions(const SubstitutePayRecord& record) {
  items_[si::kPostalSavingsBank] = record.Item28Amount();
  items_[si::kDepositsAndLoans] = record.Item29Amount();
  items_[si::kUndulyPaid] = record.Item26Amount();
}

// The subtotal is withheld as unduly paid and no employer share other than IKA's is due; the
// loans and the IKA contributions stand.
void SubstituteCalc::WithholdMonth() {
  std::fill(items_.begin() + si::kIncomeTax, items_.begin() + si::kStrike + 1, Real48());
  items_[si::kEmployerShares] = Real48();
  items_[si::kGross] = items_[item::kSubtotal];
  items_[si::kUndulyPaid] = items_[si::kGross];
  shares_ = EmployerShares{};
}

void SubstituteCalc::SumDeductions() {
  Real48 sum;
  for (std::size_t i = si::kFirstDeduction; i <= si::kLastDeduction; ++i) sum += items_[i];
  items_[si::kTotalDeductions] = sum;
  items_[si::kNet] = items_[si::kGross] - sum;
}

// What the beneficiary receives, net pay after the IKA contributions, is made a whole euro;
// it is paid at once, with nothing in the second half.
void SubstituteCalc::RoundNet() {
  items_[si::kIncomeTax] =
      NetRounding(items_[si::kNet] - items_[si::kIkaTotal], items_[si::kIncomeTax], kNetStep);
  SumDeductions();
  items_[si::kToBeneficiary] = items_[si::kNet] - items_[si::kIkaTotal];
  items_[si::kFirstHalf] = items_[si::kToBeneficiary];
  items_[si::kSecondHalf] = Real48();
}

}  // namespace payroll
