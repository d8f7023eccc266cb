#pragma once

#include <string>

#include "core/date_types.h"
#include "core/real48.h"
#include "data/records.h"
#include "pay/contributions.h"
#include "pay/pay_items.h"
#include "pay/unified_scale.h"

namespace payroll {

// One employee's month in the schools edition: earnings on the unified scale, contributions on
// the old-scale bases, the deductions entered in the record, net pay rounded to an even euro
// through the income tax, and its two fortnight halves. A pure function of the record, the pay
// period and the staff category; the results stay valid until the next Compute.
class PayrollCalc {
 public:
  // The scale is built once at start-up and must outlive the computation.
  explicit PayrollCalc(const UnifiedScale& scale) : scale_(scale) {}

  // Prepares for the employees of a pay period: the reference date of the dated rules (day 30
  // of the pay month), 30 days worked and the period title.
  void Init(PayPeriod period, StaffCategory staff);

  // Computes Items, Bases and Shares for one employee. StopProgram 7 for an unknown category
  // or a specialty number that is not an integer, 10 for an unknown grade letter.
  void Compute(const PayRecord& record);

  const PayItems& Items() const { return items_; }
  const ContributionBases& Bases() const { return bases_; }
  const EmployerShares& Shares() const { return shares_; }
  // The month name and the year of the pay period, for the progress line.
  const std::string& PeriodTitle() const { return periodTitle_; }
  DateDMY RefDate() const { return refDate_; }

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
  DateDMY refDate_ = PayPeriod{}.RefDate();
  StaffCategory staff_ = StaffCategory::kTeaching;
  int daysWorked_ = 30;
  std::string periodTitle_;

  PayItems items_{};
  ContributionBases bases_;
  EmployerShares shares_;
};

}  // namespace payroll
