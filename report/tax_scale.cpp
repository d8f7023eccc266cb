#include "report/tax_scale.h"

#include "core/errors.h"

namespace payroll {

namespace {

using namespace literals;

// Row 0 is the lower limit of band 1; rows 1 to 8 are the upper limits of bands 1 to 8.
constexpr int kRows = 9;
constexpr int kTopBand = kRows - 1;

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
  Scale scale{BandLimits(), {}};
  for (int j = 1; j < kRows; ++j)
    for (int k = 0; k < kChildClasses; ++k)
      scale.cumulative[j][k] =
          scale.cumulative[j - 1][k] + BandShare(scale.limit[j][k] - scale.limit[j - 1][k], j);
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

// The annual tax of an amount in `band` (1 being the tax-free band).
Real48 TaxInBand(Real48 amount, int band, int children) {
  if (band == 1) return {};
  const Real48 lower = kScale.limit[band - 1][children];
  return Round2(kScale.cumulative[band - 1][children] + BandShare(amount - lower, band));
}

// The annual tax less 1.5%, spread over twelve months; never below 0.
Real48 WithholdingOf(Real48 annualTax) {
  const Real48 reduced = Round2(annualTax * 98.5_r / 100_r);
  const Real48 monthly = Round2(reduced / 12_r);
  return monthly.IsNegative() ? Real48() : monthly;
}

}  // namespace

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

Real48 AnnualTax(Real48 amount, int children) {
  CheckChildren(children);
  return TaxInBand(amount, BandOf(amount, children, kTopBand), children);
}

Real48 MonthlyWithholding(Real48 annualAmount, int children) {
  if (annualAmount <= BandLimit(1, children)) return {};  // no tax to reduce or spread
  return WithholdingOf(AnnualTax(annualAmount, children));
}

// One walk down the bands for the six columns, from the band of no children.
TaxColumns::TaxColumns(Real48 monthlyBase)
    : monthlyBase_(monthlyBase), annualBase_(monthlyBase * 12_r) {
  int band = kTopBand;
  for (int k = 0; k < kChildClasses; ++k) {
    band = BandOf(annualBase_, k, band);
    taxToWithhold_[k] = band == 1 ? Real48() : WithholdingOf(TaxInBand(annualBase_, band, k));
  }
}

Real48 TaxColumns::TaxToWithhold(int children) const {
  CheckChildren(children);
  return taxToWithhold_[children];
}

}  // namespace payroll
