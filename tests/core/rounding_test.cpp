#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/real48.h"
#include "tests/support/table_test.h"

namespace payroll {
namespace {
using namespace literals;

struct RoundingCase {
  std::string value;
  std::string expected;
};

class Round2Test : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(Round2Test, RoundsToCentsHalvesAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(Round2(Real48::FromDecimal(c.value)), Real48::FromDecimal(c.expected)) << c.value;
}

// Worked through the 40-bit steps: 1.005 is stored a little below itself and 100 times it rounds
// to 100.4999..., so it goes down; 2.675 and 1.115 are stored a little above and go up.
INSTANTIATE_TEST_SUITE_P(
    Amounts, Round2Test,
    ::testing::Values(RoundingCase{"0.125", "0.13"}, RoundingCase{"-0.125", "-0.13"},
                      RoundingCase{"2.004", "2.00"}, RoundingCase{"0", "0"},
                      RoundingCase{"-0.005", "-0.01"}, RoundingCase{"-0.015", "-0.02"},
                      RoundingCase{"0.004999", "0"}, RoundingCase{"1.005", "1.00"},
                      RoundingCase{"2.675", "2.68"}, RoundingCase{"1.115", "1.12"},
                      RoundingCase{"1234567.895", "1234567.90"}));

class RoundIntTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundIntTest, RoundsToUnitsHalvesAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(RoundInt(Real48::FromDecimal(c.value)), Real48::FromDecimal(c.expected)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Amounts, RoundIntTest,
                         ::testing::Values(RoundingCase{"2.5", "3"}, RoundingCase{"-2.5", "-3"},
                                           RoundingCase{"2.49", "2"}, RoundingCase{"0.5", "1"},
                                           RoundingCase{"-0.49", "0"}, RoundingCase{"-1.5", "-2"},
                                           RoundingCase{"0", "0"}));

TEST(Rounding, ANegativeResultOfZeroIsPlainZero) {
  EXPECT_FALSE(Round2(-(0.004_r)).IsNegative());
  EXPECT_EQ(Round2(-(0.004_r)).ToBytes(), Real48().ToBytes());
  EXPECT_EQ(RoundInt(-(0.49_r)).ToBytes(), Real48().ToBytes());
}

// Round2 works on the significand; it must give what its formula gives through the operations,
// for every exponent (the tie of a whole product, sums that reach 1 or stay below it, overflow
// and underflow of the product) and significands at both ends of the binade and between.
Real48 Round2ThroughTheOperations(const Real48& x) {
  const Real48 rounded = ((x.Abs() * 100_r) + 0.5_r).IntPart() / 100_r;
  return x.IsNegative() ? -rounded : rounded;
}

// RoundInt works on the significand too, against Int(|x| + 0.5) with the sign put back.
Real48 RoundIntThroughTheOperations(const Real48& x) {
  const Real48 rounded = (x.Abs() + 0.5_r).IntPart();
  return x.IsNegative() ? -rounded : rounded;
}

struct RoundingThroughTheOperations {
  const char* name;
  Real48 (*rounding)(const Real48&);
  Real48 (*reference)(const Real48&);
};

class RoundingSweep : public ::testing::TestWithParam<RoundingThroughTheOperations> {};

TEST_P(RoundingSweep, IsItsFormulaThroughTheOperationsAtEveryExponent) {
  const auto& c = GetParam();
  std::mt19937_64 random(0x5EED'0100);
  std::vector<std::uint64_t> fractions = {
      0, 1, 0x7FFFFFFFFF, 0x7FFFFFFFFE, 0x4000000000, 0x3FFFFFFFFF, 0x47AE147AE1, 0x23D70A3D70};
  for (int i = 0; i < 24; ++i) fractions.push_back(random() & 0x7FFFFFFFFF);
  for (int exponent = 0; exponent <= 255; ++exponent)
    for (const std::uint64_t fraction : fractions)
      for (const bool negative : {false, true}) {
        Real48::Bytes b{static_cast<std::uint8_t>(exponent)};
        const std::uint64_t bits = fraction | (negative ? std::uint64_t{1} << 39 : 0);
        for (int k = 1; k <= 5; ++k) b[k] = static_cast<std::uint8_t>(bits >> (8 * (k - 1)));
        const Real48 x = Real48::FromBytes(b);
        SCOPED_TRACE(x);
        try {
          const Real48 expected = c.reference(x);
          EXPECT_EQ(c.rounding(x).ToBytes(), expected.ToBytes());
        } catch (const RunError& e) {
          EXPECT_EQ(e.Code(), error_code::kFloatingOverflow);
          EXPECT_THROW(c.rounding(x), RunError);
        }
      }
}

INSTANTIATE_TEST_SUITE_P(Roundings, RoundingSweep,
                         ::testing::Values(RoundingThroughTheOperations{"Round2", Round2,
                                                                        Round2ThroughTheOperations},
                                           RoundingThroughTheOperations{
                                               "RoundInt", RoundInt, RoundIntThroughTheOperations}),
                         ::payroll::test::CaseName{});

// Amounts near whole cents, where the hundredth of the whole number is taken without the
// division of reals: every count of cents up to 2^16, then counts at random up to 2^40, each
// with its neighbours one place up and down.
TEST(Rounding, Round2NearWholeCentsIsItsFormulaThroughTheOperations) {
  std::mt19937_64 random(0x5EED'0C00);
  std::vector<std::int64_t> cents;
  for (std::int64_t n = 1; n <= 1 << 16; ++n) cents.push_back(n);
  for (int i = 0; i < 200000; ++i) cents.push_back(static_cast<std::int64_t>(random() >> 24) + 1);
  for (const std::int64_t n : cents) {
    const Real48 x = Real48::FromInt(n) / 100_r;
    const Real48::Bytes b = x.ToBytes();
    for (const int step : {-1, 0, 1}) {
      Real48::Bytes near = b;
      near[1] = static_cast<std::uint8_t>(near[1] + step);
      const Real48 y = Real48::FromBytes(near);
      ASSERT_EQ(Round2(y).ToBytes(), Round2ThroughTheOperations(y).ToBytes()) << y;
    }
  }
}

// Where |x| * 100 reaches 2^39 the whole number no longer has fraction bits to round, and at
// 2^40 it no longer fits the significand: counts of cents and of half cents around both, with
// their neighbours a few places up and down.
TEST(Rounding, Round2AroundTwoToTheThirtyNinthAndFortiethCents) {
  for (const int power : {38, 39, 40, 41})
    for (std::int64_t offset = -3; offset <= 3; ++offset) {
      const std::int64_t n = (std::int64_t{1} << power) + offset;
      for (const Real48 x : {Real48::FromInt(n) / 100_r, (Real48::FromInt(n) + 0.5_r) / 100_r})
        for (const int step : {-2, -1, 0, 1, 2})
          for (const bool negative : {false, true}) {
            Real48::Bytes b = x.ToBytes();
            b[1] = static_cast<std::uint8_t>(b[1] + step);
            const Real48 y = negative ? -Real48::FromBytes(b) : Real48::FromBytes(b);
            ASSERT_EQ(Round2(y).ToBytes(), Round2ThroughTheOperations(y).ToBytes()) << y;
          }
    }
}

}  // namespace
}  // namespace payroll
