#pragma once

#include <string>

#include "core/date_types.h"
#include "core/real48.h"
#include "data/records.h"
#include "pay/contributions.h"
#include "pay/unified_scale.h"
#include "substitutes/substitute_items.h"

namespace payroll {

// One substitute's month: unified-scale pay prorated by the days served and the part-time
// factor, contributions (item 24 as ΤΕΑΧ, TSMEDE, IKA, OAED) on the prorated old-scale bases,
// the amount paid to the beneficiary rounded to a whole euro through the income tax. A pure
// function of the record, the pay period and the staff category; the results stay valid until
// the next Compute.
class SubstituteCalc {
 public:
  // The scale is built once at start-up and must outlive the computation.
  explicit SubstituteCalc(const UnifiedScale& scale) : scale_(scale) {}

  // Prepares for the employees of a pay period: the reference date of the dated rules (day 30
  // of the pay month) and the period title.
  void Init(PayPeriod period, StaffCategory staff);

  // Computes Items, Bases and Shares for one employee. StopProgram 7 for an unknown category
  // or a specialty number that is not an integer, 10 for an unknown grade letter.
  void Compute(const SubstitutePayRecord& record);

  const SubstituteItems& Items() const { return items_; }
  // Only the old basic salary and the old total are formed.
  const ContributionBases& Bases() const { return bases_; }
  // The shares of item 24 and TSMEDE; the IKA employer share is item 13.
  const EmployerShares& Shares() const { return shares_; }
  int DaysWorked() const { return daysWorked_; }
  const Real48& PartTimeFactor() const { return factor_; }
  // The month name and the year of the pay period, for the progress line.
  const std::string& PeriodTitle() const { return periodTitle_; }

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
  PayPeriod period_;
  StaffCategory staff_ = StaffCategory::kTeaching;
  std::string periodTitle_;
  int daysWorked_ = 0;
  Real48 factor_;

  SubstituteItems items_{};
  ContributionBases bases_;
  EmployerShares shares_;
};

}  // namespace payroll
