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

// The amount paid out is rounded to a whole euro.
constexpr Real48 kNetStep = 1.00_r;
constexpr Real48 kOaedRate = 1_r;
constexpr char kCodeTau = Cp737Char("Τ");

// One month in the making: the steps of the computation share the items being formed.
class MonthWork {
 public:
  MonthWork(const UnifiedScale& scale, PayPeriod period, StaffCategory staff)
      : scale_(scale), period_(period), staff_(staff) {}
  MonthWork(const MonthWork&) = delete;
  MonthWork& operator=(const MonthWork&) = delete;

  SubstituteMonth Compute(const SubstitutePayRecord& record);

 private:
  Real48 Prorate(const Real48& amount) const;
  void ProrateEarnings();
  Real48 SumOfEarnings() const;
  void Contributions(const SubstitutePayRecord& record);
  void Ika(const SubstitutePayRecord& record);
  void CopyRecordDeductions(const SubstitutePayRecord& record);
  void WithholdMonth();
  void SumDeductions();
  void RoundNet();

  const UnifiedScale& scale_;
  const PayPeriod period_;
  const StaffCategory staff_;
  SubstituteMonth month_;
  SubstituteItems& items_ = month_.items;
  ContributionBases& bases_ = month_.bases;
  EmployerShares& shares_ = month_.shares;
  int& daysWorked_ = month_.daysWorked;
  Real48& factor_ = month_.partTimeFactor;
};

SubstituteMonth MonthWork::Compute(const SubstitutePayRecord& record) {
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
  return month_;
}

Real48 MonthWork::Prorate(const Real48& amount) const {
  return Round2(amount * factor_ * Real48::FromInt(daysWorked_) / 30_r);
}

void MonthWork::ProrateEarnings() {
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i)
    items_[i] = Prorate(items_[i]);
}

Real48 MonthWork::SumOfEarnings() const {
  Real48 sum;
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i) sum += items_[i];
  return sum;
}

// Item 24 of the schools edition becomes ΤΕΑΧ; the TSMEDE items move to their places in this
// list. ΜΤΠΥ, the union contribution and ΤΠΔΥ stay 0.
void MonthWork::Contributions(const SubstitutePayRecord& record) {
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
void MonthWork::Ika(const SubstitutePayRecord& record) {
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
void MonthWork::CopyRecordDeductions(const SubstitutePayRecord& record) {
  items_[si::kPostalSavingsBank] = record.Item28Amount();
  items_[si::kDepositsAndLoans] = record.Item29Amount();
  items_[si::kUndulyPaid] = record.Item26Amount();
}

// The subtotal is withheld as unduly paid and no employer share other than IKA's is due; the
// loans and the IKA contributions stand.
void MonthWork::WithholdMonth() {
  std::fill(items_.begin() + si::kIncomeTax, items_.begin() + si::kStrike + 1, Real48());
  items_[si::kEmployerShares] = Real48();
  items_[si::kGross] = items_[item::kSubtotal];
  items_[si::kUndulyPaid] = items_[si::kGross];
  shares_ = EmployerShares{};
}

void MonthWork::SumDeductions() {
  Real48 sum;
  for (std::size_t i = si::kFirstDeduction; i <= si::kLastDeduction; ++i) sum += items_[i];
  items_[si::kTotalDeductions] = sum;
  items_[si::kNet] = items_[si::kGross] - sum;
}

// What the beneficiary receives, net pay after the IKA contributions, is made a whole euro;
// it is paid at once, with nothing in the second half.
void MonthWork::RoundNet() {
  month_.taxBeforeRounding = items_[si::kIncomeTax];
  items_[si::kIncomeTax] =
      NetRounding(items_[si::kNet] - items_[si::kIkaTotal], items_[si::kIncomeTax], kNetStep);
  SumDeductions();
  items_[si::kToBeneficiary] = items_[si::kNet] - items_[si::kIkaTotal];
  items_[si::kFirstHalf] = items_[si::kToBeneficiary];
  items_[si::kSecondHalf] = Real48();
}

}  // namespace

SubstituteMonth SubstituteCalc::Compute(const SubstitutePayRecord& record,
                                        const Rules& rules) const {
  return MonthWork(scale_, rules.period, rules.staff).Compute(record);
}

}  // namespace payroll
