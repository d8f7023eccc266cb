#pragma once

#include <array>

#include "core/real48.h"

namespace payroll {

// Children counted by the scale: the tax-free band grows for 0 to 5 children.
inline constexpr int kChildClasses = 6;

// The annual income tax on an annual amount for `children` (0..5), rounded to cents. Amounts up
// to the tax-free band give 0; the top band is open-ended.
Real48 AnnualTax(Real48 amount, int children);

// The effective upper limit of `band` (0..8, 0 being the lower limit of band 1) and the tax due
// on an amount equal to it, for `children` (0..5).
Real48 BandLimit(int band, int children);
Real48 CumulativeTax(int band, int children);

// The monthly tax to withhold on an annual amount for `children` (0..5): the annual tax less
// 1.5%, rounded to cents, divided by 12 and rounded to cents; never below 0.
Real48 MonthlyWithholding(Real48 annualAmount, int children);

// The figures of one employee's statement line: the month's taxable amount, its twelvefold and
// the monthly tax to withhold for 0 to 5 children after the 1.5% reduction.
class TaxColumns {
 public:
  TaxColumns() = default;
  explicit TaxColumns(Real48 monthlyBase);

  Real48 MonthlyBase() const { return monthlyBase_; }
  Real48 AnnualBase() const { return annualBase_; }
  Real48 TaxToWithhold(int children) const;

 private:
  Real48 monthlyBase_;
  Real48 annualBase_;
  std::array<Real48, kChildClasses> taxToWithhold_{};
};

}  // namespace payroll
