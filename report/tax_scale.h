#pragma once

#include <array>

#include "core/real48.h"

namespace payroll {

// Children counted by the scale: the tax-free band grows for 0 to 5 children.
inline constexpr int kChildClasses = 6;

// The bands of the scale are 1 to 8; band 1 is the tax-free band, band 8 is open-ended.
inline constexpr int kTopBand = 8;

// Where an annual amount falls on the scale for some number of children, and the tax on it:
// the tax of the whole bands below its band, then its share in its band.
struct ScalePosition {
  int band = 1;        // the band the amount lies in; an amount on a limit is in the lower band
  Real48 lowerLimit;   // the band's lower limit
  Real48 taxBelow;     // the tax due on the lower limit: the whole bands below, added in order
  Real48 shareInBand;  // (amount - lowerLimit) x the band's rate
  Real48 tax;          // taxBelow + shareInBand, rounded to cents; 0 in the tax-free band
};

ScalePosition PlaceOnScale(Real48 amount, int children);

// The annual income tax on an annual amount for `children` (0..5), rounded to cents. Amounts up
// to the tax-free band give 0; the top band is open-ended.
Real48 AnnualTax(Real48 amount, int children);

// The percent rate of `band` (1..8).
int BandRate(int band);
// The effective upper limit of `band` (0..8, 0 being the lower limit of band 1) and the tax due
// on an amount equal to it, for `children` (0..5).
Real48 BandLimit(int band, int children);
Real48 CumulativeTax(int band, int children);
// The tax on the whole width of `band` (1..8): what it adds to the cumulative tax.
Real48 WholeBandTax(int band, int children);

// How the monthly tax to withhold on an annual amount is reached.
struct Withholding {
  ScalePosition scale;  // the annual tax
  Real48 reduced;       // the annual tax less 1.5%, rounded to cents
  Real48 twelfth;       // the reduced tax divided by 12, rounded to cents
  Real48 monthly;       // the twelfth, or 0 when it is negative
};

Withholding WithholdingOn(Real48 annualAmount, int children);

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
