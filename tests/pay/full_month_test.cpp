#include "pay/full_month.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace payroll {
namespace {
using namespace literals;

// The composed form the shortcut must equal bit for bit.
Real48 Composed(const Real48& x) {
  return Round2(x * Real48::FromInt(30) / 30_r);
}

void ExpectSame(const Real48& x) {
  const Real48 expected = Composed(x);
  const Real48 got = ProrateFullMonth(x);
  ASSERT_EQ(got.ToBytes(), expected.ToBytes()) << x.ToFixed(12);
  ASSERT_EQ((-got).ToBytes(), Composed(-x).ToBytes()) << x.ToFixed(12);
}

Real48 Cents(std::int64_t n) {
  return Round2(Real48::FromInt(n) / 100_r);
}

TEST(ProrateFullMonth, EveryCentUpToTwentyThousand) {
  for (std::int64_t n = 0; n <= 2'000'000; ++n) ExpectSame(Cents(n));
}

TEST(ProrateFullMonth, CentsAndWholesOfEveryMagnitude) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 400'000; ++i) {
    const int bits = 1 + static_cast<int>(random() % 40);
    const auto n = static_cast<std::int64_t>(random() >> (64 - bits));
    ExpectSame(Cents(n));
    ExpectSame(Real48::FromInt(n));
  }
}

// Amounts that are not in cents: thousandths, and exactly half a cent, where the rounding of
// 30 x / 30 could matter.
TEST(ProrateFullMonth, AmountsBetweenCents) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 400'000; ++i) {
    const auto n = static_cast<std::int64_t>(random() % 100'000'000);
    ExpectSame(Real48::FromInt(n) / 1000_r);
    ExpectSame(Real48::FromInt(2 * n + 1) / 200_r);
  }
}

// Any bit pattern, from the tiniest to the largest reals the arithmetic does not overflow on.
TEST(ProrateFullMonth, RandomBitPatterns) {
  std::mt19937_64 random(13);
  for (int i = 0; i < 400'000; ++i) {
    Real48::Bytes b;
    for (std::uint8_t& byte : b) byte = static_cast<std::uint8_t>(random());
    b[0] = static_cast<std::uint8_t>(1 + random() % 200);
    ExpectSame(Real48::FromBytes(b));
  }
}

// Around 2^24, where the shortcut ends, each side of it.
TEST(ProrateFullMonth, AroundTheBound) {
  const Real48 bound = 16777216_r;
  for (std::int64_t cents = -300; cents <= 300; ++cents) {
    ExpectSame(bound + Cents(cents));
    ExpectSame(Round2(bound + Cents(cents)));
  }
}

TEST(ProrateFullMonthCents, RoundedAmounts) {
  std::mt19937_64 random(17);
  for (int i = 0; i < 400'000; ++i) {
    const int bits = 1 + static_cast<int>(random() % 44);
    const Real48 x =
        Round2(Real48::FromInt(static_cast<std::int64_t>(random() >> (64 - bits))) / 1000_r);
    ASSERT_EQ(ProrateFullMonthCents(x).ToBytes(), Composed(x).ToBytes()) << x.ToFixed(12);
    ASSERT_EQ(ProrateFullMonthCents(-x).ToBytes(), Composed(-x).ToBytes()) << x.ToFixed(12);
  }
}

TEST(ProrateFullMonth, ZeroStaysZero) {
  EXPECT_TRUE(ProrateFullMonth(Real48()).IsZero());
  EXPECT_TRUE(ProrateFullMonthCents(Real48()).IsZero());
}

}  // namespace
}  // namespace payroll
