#include "report/tax_scale.h"

#include "core/errors.h"

namespace payroll {

namespace {

using namespace literals;

// Row 0 is the lower limit of band 1; rows 1 to 8 are the upper limits of bands 1 to 8.
constexpr int kRows = kTopBand + 1;

// The addition to the tax-free band for k children: from three on, each child adds 3000.
constexpr std::array<int, kChildClasses> kChildAllowance = {0, 2000, 4000, 7000, 10000, 13000};

// The upper limits of the bands before the tax-free band is raised by the children.
constexpr std::array<Real48, kRows> kBaseLimit = {
    0_r, 5000_r, 12000_r, 16000_r, 26000_r, 40000_r, 60000_r, 100000_r, 999999.99_r,
};

// Percent rates of bands 1 to 8 (row 0 has no band).
constexpr std::array<int, kRows> kBandRate = {0, 0, 10, 18, 25, 35, 38, 40, 45};

using Table = std::array<std::array<Real48, kChildClasses>, kRows>;

struct Scale {
  Table limit{};
  Table share{};  // the tax on the whole band
  Table cumulative{};
};

// The tax on `width` euros that lie inside `band`.
constexpr Real48 BandShare(Real48 width, int band) {
  return width * Real48::FromInt(kBandRate[band]) / 100_r;
}

constexpr Table BandLimits() {
  Table limit{};
  for (int j = 0; j < kRows; ++j) limit[j].fill(kBaseLimit[j]);
  for (int k = 0; k < kChildClasses; ++k)
    limit[1][k] = kBaseLimit[1] + Real48::FromInt(kChildAllowance[k]);
  // A wide tax-free band overtakes the next limits: they are raised to it, leaving bands of
  // zero width.
  for (int j = 0; j <= 3; ++j)
    for (int k = 1; k < kChildClasses; ++k)
      if (limit[j][k] > limit[j + 1][k]) limit[j + 1][k] = limit[j][k];
  return limit;
}

consteval Scale BuildScale() {
  Scale scale{BandLimits(), {}, {}};
  for (int j = 1; j < kRows; ++j)
    for (int k = 0; k < kChildClasses; ++k) {
      scale.share[j][k] = BandShare(scale.limit[j][k] - scale.limit[j - 1][k], j);
      scale.cumulative[j][k] = scale.cumulative[j - 1][k] + scale.share[j][k];
    }
  return scale;
}

constexpr Scale kScale = BuildScale();

void CheckChildren(int children) {
  if (children < 0 || children >= kChildClasses) throw RunError(error_code::kRangeCheck);
}

void CheckRow(int band) {
  if (band < 0 || band >= kRows) throw RunError(error_code::kRangeCheck);
}

// The band of an amount for `children`, at most `highest`: an amount exactly on a limit belongs
// to the lower band. The limits grow with the children, so the band of more children is never
// above the band of fewer.
int BandOf(Real48 amount, int children, int highest) {
  int band = highest;
  while (band > 1 && kScale.limit[band - 1][children] >= amount) --band;
  return band;
}

// Where an amount of `band` (1 being the tax-free band) lies in it, and its annual tax.
ScalePosition PositionInBand(Real48 amount, int band, int children) {
  ScalePosition position;
  position.band = band;
  if (band == 1) return position;
  position.lowerLimit = kScale.limit[band - 1][children];
  position.taxBelow = kScale.cumulative[band - 1][children];
  position.shareInBand = BandShare(amount - position.lowerLimit, band);
  position.tax = Round2(position.taxBelow + position.shareInBand);
  return position;
}

// The annual tax less 1.5%, rounded to cents, and its twelfth, rounded to cents.
Real48 ReducedTax(Real48 annualTax) {
  return Round2(annualTax * 98.5_r / 100_r);
}

Real48 TwelfthOf(Real48 reducedTax) {
  return Round2(reducedTax / 12_r);
}

Real48 NotBelowZero(Real48 amount) {
  return amount.IsNegative() ? Real48() : amount;
}

// The annual tax less 1.5%, spread over twelve months; never below 0. Nothing to reduce or
// spread in the tax-free band.
Withholding SpreadOverTheYear(const ScalePosition& scale) {
  Withholding withholding{scale, {}, {}, {}};
  if (scale.band == 1) return withholding;
  withholding.reduced = ReducedTax(scale.tax);
  withholding.twelfth = TwelfthOf(withholding.reduced);
  withholding.monthly = NotBelowZero(withholding.twelfth);
  return withholding;
}

}  // namespace

int BandRate(int band) {
  if (band < 1 || band > kTopBand) throw RunError(error_code::kRangeCheck);
  return kBandRate[band];
}

Real48 BandLimit(int band, int children) {
  CheckRow(band);
  CheckChildren(children);
  return kScale.limit[band][children];
}

Real48 CumulativeTax(int band, int children) {
  CheckRow(band);
  CheckChildren(children);
  return kScale.cumulative[band][children];
}

Real48 WholeBandTax(int band, int children) {
  BandRate(band);
  CheckChildren(children);
  return kScale.share[band][children];
}

ScalePosition PlaceOnScale(Real48 amount, int children) {
  CheckChildren(children);
  return PositionInBand(amount, BandOf(amount, children, kTopBand), children);
}

Real48 AnnualTax(Real48 amount, int children) {
  return PlaceOnScale(amount, children).tax;
}

Withholding WithholdingOn(Real48 annualAmount, int children) {
  return SpreadOverTheYear(PlaceOnScale(annualAmount, children));
}

Real48 MonthlyWithholding(Real48 annualAmount, int children) {
  return WithholdingOn(annualAmount, children).monthly;
}

// One walk down the bands for the six columns, from the band of no children, with the
// operations of WithholdingOn in the same order. Two are left out, both exactly: the columns
// after the first in the tax-free band, which stay 0 as their bands are never higher; and the
// share in the band of a column whose band and lower limit are those of the column before
// (from 26000 on, every column's), which is the same operation on the same operands.
TaxColumns::TaxColumns(Real48 monthlyBase)
    : monthlyBase_(monthlyBase), annualBase_(monthlyBase * 12_r) {
  int band = kTopBand;
  int shareBand = 0;
  Real48 shareLimit;
  Real48 share;
  for (int k = 0; k < kChildClasses; ++k) {
    band = BandOf(annualBase_, k, band);
    if (band == 1) return;
    const Real48 lowerLimit = kScale.limit[band - 1][k];
    if (band != shareBand || lowerLimit != shareLimit) {
      share = BandShare(annualBase_ - lowerLimit, band);
      shareBand = band;
      shareLimit = lowerLimit;
    }
    const Real48 tax = Round2(kScale.cumulative[band - 1][k] + share);
    taxToWithhold_[k] = NotBelowZero(TwelfthOf(ReducedTax(tax)));
  }
}

Real48 TaxColumns::TaxToWithhold(int children) const {
  CheckChildren(children);
  return taxToWithhold_[children];
}

}  // namespace payroll
