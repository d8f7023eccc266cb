#include "substitutes/ika.h"

#include <algorithm>
#include <array>

#include "pay/insurance.h"

namespace payroll {
namespace {
using namespace literals;

// A contribution rate: a percentage of the old total, for some packages with a percentage of
// the old basic salary besides.
struct Rate {
  Real48 ofTotal;
  Real48 ofBasic;
};

struct IkaPackageRates {
  std::uint16_t package;
  Rate insured;
  Rate insuredReduced;
  Rate employer;
};

constexpr Rate OfTotal(const Real48& rate) {
  return {rate, Real48()};
}

constexpr Rate OfBasicAndTotal(const Real48& ofBasic, const Real48& ofTotal) {
  return {ofTotal, ofBasic};
}

// The first row is also the rate of any package not listed.
constexpr std::array<IkaPackageRates, 11> kPackages = {{
    {101, OfTotal(16.00_r), OfTotal(12.665_r), OfTotal(28.06_r)},
    {103, OfTotal(13.00_r), OfTotal(9.665_r), OfTotal(25.06_r)},
    {105, OfTotal(19.45_r), OfTotal(16.115_r), OfTotal(30.21_r)},
    {123, OfTotal(10.85_r), OfTotal(10.85_r), OfTotal(20.76_r)},
    {129, OfTotal(7.18_r), OfTotal(7.18_r), OfTotal(10.43_r)},
    {131, OfTotal(4.18_r), OfTotal(4.18_r), OfTotal(7.43_r)},
    {154, OfTotal(12.32_r), OfTotal(12.32_r), OfTotal(22.53_r)},
    {511, OfTotal(13.22_r), OfTotal(13.22_r), OfTotal(23.18_r)},
    {518, OfTotal(13.22_r), OfTotal(13.22_r), OfTotal(23.18_r)},
    {50106, OfBasicAndTotal(9.67_r, 3.55_r), OfBasicAndTotal(9.67_r, 3.55_r),
     OfBasicAndTotal(28.33_r, 6.85_r)},
    {50107, OfBasicAndTotal(6.67_r, 3.55_r), OfBasicAndTotal(6.67_r, 3.55_r),
     OfBasicAndTotal(25.33_r, 6.85_r)},
}};

constexpr Real48 kSurchargeRate = 0.50_r;

const IkaPackageRates& RatesOf(std::uint16_t package) {
  const auto it =
      std::find_if(kPackages.begin(), kPackages.end(),
                   [package](const IkaPackageRates& r) { return r.package == package; });
  return it == kPackages.end() ? kPackages.front() : *it;
}

// Rounded to cents once, the two terms together where the rate has two.
Real48 Contribution(const Rate& rate, const IkaInputs& in) {
  if (rate.ofBasic.IsZero()) return Round2(Percent(in.oldTotal, rate.ofTotal));
  return Round2(Percent(in.oldBasic, rate.ofBasic) + Percent(in.oldTotal, rate.ofTotal));
}

}  // namespace

IkaContributions ComputeIka(const IkaInputs& in) {
  const IkaPackageRates& rates = RatesOf(in.package);
  const Real48 surcharge = Round2(Percent(in.oldTotal, kSurchargeRate));
  const Rate& insured = in.reducedRate ? rates.insuredReduced : rates.insured;
  return {Contribution(insured, in) + surcharge, Contribution(rates.employer, in) + surcharge};
}

}  // namespace payroll
