#include "report/tax_scale.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <vector>

#include "core/errors.h"
#include "tests/support/error_matchers.h"

namespace payroll {
namespace {

using namespace literals;
using testing::ThrowsRunError;

struct AnnualCase {
  Real48 amount;
  int children;
  Real48 annualTax;
};

class AnnualTaxTest : public ::testing::TestWithParam<AnnualCase> {};

TEST_P(AnnualTaxTest, TaxOfTheScale) {
  const AnnualCase& c = GetParam();
  EXPECT_EQ(AnnualTax(c.amount, c.children), c.annualTax)
      << c.amount << " with " << c.children << " children";
}

INSTANTIATE_TEST_SUITE_P(
    Examples, AnnualTaxTest,
    ::testing::Values(
        // 3920.00 up to 26000, then 4000 at 35%.
        AnnualCase{30000_r, 0, 5320_r},
        // 3220.00 up to 26000 with the band 1 ending at 12000, then 1400.00.
        AnnualCase{30000_r, 3, 4620_r},
        // The three-child tax-free band reaches 12000; with five children bands 1-3 end at 18000.
        AnnualCase{12000_r, 3, 0_r}, AnnualCase{16000_r, 5, 0_r},
        // 180.00 for 15000-16000 at 18%, then 4000 at 25%.
        AnnualCase{20000_r, 4, 1180_r},
        // 1020.00 up to 16000, then 8000 at 25%.
        AnnualCase{24000_r, 2, 3020_r},
        // Nothing up to the tax-free band, whatever the sign.
        AnnualCase{0_r, 0, 0_r}, AnnualCase{-5000_r, 0, 0_r}, AnnualCase{5000_r, 0, 0_r},
        AnnualCase{18000_r, 5, 0_r},
        // A cent above a limit is taxed at the upper band's rate, rounded to cents.
        AnnualCase{5000.01_r, 0, 0_r}, AnnualCase{5000.06_r, 0, 0.01_r},
        AnnualCase{12000.01_r, 3, 0_r}, AnnualCase{12000.03_r, 3, 0.01_r},
        // An amount on a limit belongs to the lower band: 16420.00 + 40000 at 40%.
        AnnualCase{100000_r, 0, 32420_r}, AnnualCase{60000_r, 0, 16420_r},
        // The top band is open-ended: 32420 + 900000 at 45%.
        AnnualCase{1000000_r, 0, 437420_r}, AnnualCase{2000000_r, 0, 887420_r},
        // Fractions are rounded to cents, halves away from zero: 0.036 rounds up, 0.034 down.
        AnnualCase{5000.36_r, 0, 0.04_r}, AnnualCase{5000.34_r, 0, 0.03_r}));

TEST(CumulativeTaxTest, AtTheLimitsWithoutChildren) {
  const Real48 expected[] = {0_r, 0_r, 700_r, 1420_r, 3920_r, 8820_r, 16420_r, 32420_r};
  for (int band = 0; band < 8; ++band)
    EXPECT_EQ(CumulativeTax(band, 0), expected[band]) << "band " << band;
}

TEST(CumulativeTaxTest, EqualsTheTaxOfTheLimitItself) {
  for (int k = 0; k < kChildClasses; ++k)
    for (int band = 0; band < 8; ++band)
      EXPECT_EQ(AnnualTax(BandLimit(band, k), k), Round2(CumulativeTax(band, k)))
          << "band " << band << ", " << k << " children";
}

TEST(BandLimitTest, RaisedWhereTheTaxFreeBandOvertakesThem) {
  struct Row {
    Real48 band1, band2, band3;
  };
  const Row expected[kChildClasses] = {
      {5000_r, 12000_r, 16000_r},  {7000_r, 12000_r, 16000_r},  {9000_r, 12000_r, 16000_r},
      {12000_r, 12000_r, 16000_r}, {15000_r, 15000_r, 16000_r}, {18000_r, 18000_r, 18000_r},
  };
  for (int k = 0; k < kChildClasses; ++k) {
    EXPECT_EQ(BandLimit(0, k), 0_r);
    EXPECT_EQ(BandLimit(1, k), expected[k].band1) << k << " children";
    EXPECT_EQ(BandLimit(2, k), expected[k].band2) << k << " children";
    EXPECT_EQ(BandLimit(3, k), expected[k].band3) << k << " children";
    EXPECT_EQ(BandLimit(4, k), 26000_r);
    EXPECT_EQ(BandLimit(8, k), 999999.99_r);
  }
}

struct MonthlyCase {
  Real48 annualAmount;
  int children;
  Real48 monthly;
};

class MonthlyWithholdingTest : public ::testing::TestWithParam<MonthlyCase> {};

TEST_P(MonthlyWithholdingTest, ReducedAndSpreadOverTwelveMonths) {
  const MonthlyCase& c = GetParam();
  EXPECT_EQ(MonthlyWithholding(c.annualAmount, c.children), c.monthly)
      << c.annualAmount << " with " << c.children << " children";
}

INSTANTIATE_TEST_SUITE_P(Examples, MonthlyWithholdingTest,
                         ::testing::Values(
                             // 5320.00 less 1.5% is 5240.20; a twelfth is 436.683.
                             MonthlyCase{30000_r, 0, 436.68_r},
                             // 4620.00 less 1.5% is 4550.70; a twelfth is 379.225, rounded up.
                             MonthlyCase{30000_r, 3, 379.23_r},
                             // 1162.30 / 12 = 96.858; 2974.70 / 12 = 247.891.
                             MonthlyCase{20000_r, 4, 96.86_r}, MonthlyCase{24000_r, 2, 247.89_r},
                             MonthlyCase{12000_r, 3, 0_r}, MonthlyCase{-30000_r, 0, 0_r}));

// The worked employee's year, 20634.48: band 4 (16000-26000 at 25%) for 0 to 3 children.
struct PositionCase {
  int children;
  int band;
  Real48 lowerLimit;
  Real48 taxBelow;
  Real48 shareInBand;
  Real48 reduced;
  Real48 twelfth;
};

class ScalePositionTest : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ScalePositionTest, BandShareReductionAndTwelfth) {
  const PositionCase& c = GetParam();
  const Withholding w = WithholdingOn(20634.48_r, c.children);
  EXPECT_EQ(w.scale.band, c.band);
  EXPECT_EQ(w.scale.lowerLimit, c.lowerLimit);
  EXPECT_EQ(w.scale.taxBelow, c.taxBelow);
  EXPECT_EQ(Round2(w.scale.shareInBand), c.shareInBand);
  EXPECT_EQ(w.scale.tax, AnnualTax(20634.48_r, c.children));
  EXPECT_EQ(w.reduced, c.reduced);
  EXPECT_EQ(w.twelfth, c.twelfth);
  EXPECT_EQ(w.monthly, MonthlyWithholding(20634.48_r, c.children));
}

INSTANTIATE_TEST_SUITE_P(
    WorkedYear, ScalePositionTest,
    ::testing::Values(
        // 700 + 720 below 16000, 4634.48 at 25%: 2578.62, less 1.5% 2539.94, a twelfth 211.66.
        PositionCase{0, 4, 16000_r, 1420_r, 1158.62_r, 2539.94_r, 211.66_r},
        PositionCase{2, 4, 16000_r, 1020_r, 1158.62_r, 2145.94_r, 178.83_r},
        // Five children: bands 1-3 end at 18000, so 2634.48 at 25%.
        PositionCase{5, 4, 18000_r, 0_r, 658.62_r, 648.74_r, 54.06_r}));

TEST(ScalePositionTest, TaxFreeBandHasNothingToReduce) {
  const Withholding w = WithholdingOn(5000_r, 0);
  EXPECT_EQ(w.scale.band, 1);
  EXPECT_EQ(w.scale.tax, 0_r);
  EXPECT_EQ(w.reduced, 0_r);
  EXPECT_EQ(w.monthly, 0_r);
}

TEST(ScalePositionTest, WholeBandsAddUpToTheCumulativeTax) {
  for (int k = 0; k < kChildClasses; ++k) {
    Real48 sum;
    for (int band = 1; band <= kTopBand; ++band) {
      sum += WholeBandTax(band, k);
      EXPECT_EQ(sum, CumulativeTax(band, k)) << "band " << band << ", " << k << " children";
      EXPECT_EQ(WholeBandTax(band, k), (BandLimit(band, k) - BandLimit(band - 1, k)) *
                                           Real48::FromInt(BandRate(band)) / 100_r);
    }
  }
  EXPECT_THROW(BandRate(0), RunError);
  EXPECT_THROW(WholeBandTax(9, 0), RunError);
}

TEST(TaxColumnsTest, TwelveMonthsOfTheMonthlyBase) {
  const TaxColumns columns(2500_r);
  EXPECT_EQ(columns.MonthlyBase(), 2500_r);
  EXPECT_EQ(columns.AnnualBase(), 30000_r);
  EXPECT_EQ(columns.TaxToWithhold(0), 436.68_r);
  EXPECT_EQ(columns.TaxToWithhold(3), 379.23_r);
}

TEST(TaxColumnsTest, AnnualBaseIsNotRounded) {
  const TaxColumns columns(1596.005_r);
  EXPECT_EQ(columns.AnnualBase(), 1596.005_r * 12_r);
}

TEST(TaxColumnsTest, NoTaxOnAZeroOrNegativeMonth) {
  for (const Real48 base : {0_r, -0.01_r, -2500_r}) {
    const TaxColumns columns(base);
    for (int k = 0; k < kChildClasses; ++k) EXPECT_EQ(columns.TaxToWithhold(k), 0_r) << base;
  }
}

TEST(TaxColumnsTest, MoreChildrenNeverRaiseTheTax) {
  for (Real48 base = 0_r; base <= 12000_r; base += 37.19_r) {
    const TaxColumns columns(base);
    for (int k = 1; k < kChildClasses; ++k)
      EXPECT_LE(columns.TaxToWithhold(k), columns.TaxToWithhold(k - 1))
          << "monthly " << base << ", " << k << " children";
  }
}

// The columns walk the bands once for all six; each must be the monthly withholding on its own,
// on and either side of every limit as well as between them.
TEST(TaxColumnsTest, EachColumnIsTheMonthlyWithholdingOfItsChildren) {
  std::vector<Real48> annualAmounts;
  for (int band = 0; band <= 8; ++band)
    for (int k = 0; k < kChildClasses; ++k)
      for (const Real48 step : {-0.01_r, 0_r, 0.01_r})
        annualAmounts.push_back(BandLimit(band, k) + step);
  for (Real48 amount = 0_r; amount <= 150000_r; amount += 731.17_r) annualAmounts.push_back(amount);
  for (const Real48 annual : annualAmounts) {
    const TaxColumns columns(annual / 12_r);
    for (int k = 0; k < kChildClasses; ++k)
      EXPECT_EQ(columns.TaxToWithhold(k), MonthlyWithholding(columns.AnnualBase(), k))
          << "annual " << columns.AnnualBase() << ", " << k << " children";
  }
}

// The monthly withholding of one column as the scale defines it, on its own: the band found by
// comparing reals, then every operation of the tax and its spreading.
Real48 ReferenceWithholding(Real48 annual, int children) {
  int band = kTopBand;
  while (band > 1 && BandLimit(band - 1, children) >= annual) --band;
  if (band == 1) return {};
  const Real48 share =
      (annual - BandLimit(band - 1, children)) * Real48::FromInt(BandRate(band)) / 100_r;
  const Real48 tax = Round2(CumulativeTax(band - 1, children) + share);
  const Real48 twelfth = Round2(Round2(tax * 98.5_r / 100_r) / 12_r);
  return twelfth.IsNegative() ? Real48() : twelfth;
}

// Any real with the exponent byte given and random significand bits and sign.
Real48 RandomReal(std::mt19937_64& random, int exponent) {
  Real48::Bytes bytes{static_cast<std::uint8_t>(exponent)};
  for (int i = 1; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(random());
  return Real48::FromBytes(bytes);
}

std::vector<Real48> MonthlyBases() {
  std::vector<Real48> bases;
  std::mt19937_64 random(48);
  // Every limit and the reals next to it, as a year.
  for (int band = 0; band <= kTopBand; ++band)
    for (int k = 0; k < kChildClasses; ++k) {
      const Real48::Bytes limit = BandLimit(band, k).ToBytes();
      for (const int step : {-1, 0, 1}) {
        Real48::Bytes near = limit;
        near[1] = static_cast<std::uint8_t>(near[1] + step);
        bases.push_back(Real48::FromBytes(near) / 12_r);
      }
    }
  for (int i = 0; i < 20000; ++i) {
    const auto cents = static_cast<std::int64_t>(random() % 3000000) - 100000;
    bases.push_back(Real48::FromInt(cents) / 100_r);
    bases.push_back(RandomReal(random, 129 + static_cast<int>(random() % 24)));
  }
  // Up to the largest reals, where the year or the tax overflows.
  for (int exponent = 200; exponent <= 255; ++exponent)
    bases.push_back(RandomReal(random, exponent));
  return bases;
}

// The six columns share their walk down the bands and a band's share; every column must stay
// bit for bit the withholding computed on its own, and an overflow must stop both alike.
TEST(TaxColumnsTest, EachColumnIsBitForBitTheWithholdingComputedOnItsOwn) {
  for (const Real48 base : MonthlyBases()) {
    std::array<Real48, kChildClasses> expected{};
    int expectedError = 0;
    try {
      for (int k = 0; k < kChildClasses; ++k) expected[k] = ReferenceWithholding(base * 12_r, k);
    } catch (const RunError& e) {
      expectedError = e.Code();
    }
    std::optional<TaxColumns> columns;
    if (expectedError != 0) {
      ASSERT_THAT([&] { columns.emplace(base); }, ThrowsRunError(expectedError)) << base;
      continue;
    }
    ASSERT_NO_THROW(columns.emplace(base)) << base;
    for (int k = 0; k < kChildClasses; ++k) {
      EXPECT_EQ(columns->TaxToWithhold(k).ToBytes(), expected[k].ToBytes())
          << "monthly " << base << ", " << k << " children";
      EXPECT_EQ(MonthlyWithholding(base * 12_r, k).ToBytes(), expected[k].ToBytes())
          << "monthly " << base << ", " << k << " children";
    }
  }
}

TEST(TaxScaleTest, ChildrenOutsideTheScaleAreARangeError) {
  for (const int children : {-1, 6}) {
    EXPECT_THROW(AnnualTax(30000_r, children), RunError);
    EXPECT_THROW(BandLimit(1, children), RunError);
    EXPECT_THROW(TaxColumns(1000_r).TaxToWithhold(children), RunError);
  }
}

}  // namespace
}  // namespace payroll
