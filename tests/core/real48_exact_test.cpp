// Real48 arithmetic against exact rational arithmetic: every result must be the exact value
// rounded once to 40 significant bits, halves away from zero.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/real48.h"
#include "tests/support/error_matchers.h"

namespace payroll {
namespace {
using namespace literals;
using testing::ThrowsRunError;
namespace mp = boost::multiprecision;
using BigInt = mp::cpp_int;
using Rational = mp::cpp_rational;
using Bytes = Real48::Bytes;

// Byte 0 is the exponent biased by 129; a value is its 40-bit significand (hidden bit set) times
// 2^(exponent - 129 - 39).
constexpr int kSignificandBias = 129 + 39;

Rational PowerOfTwo(int power) {
  const BigInt one = 1;
  return power >= 0 ? Rational(one << power) : Rational(one, one << -power);
}

Rational ExactValue(const Bytes& b) {
  if (b[0] == 0) return 0;
  std::uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | b[i];
  const bool negative = (fraction >> 39) & 1;
  const BigInt significand = (BigInt(1) << 39) | BigInt(fraction & ((std::uint64_t{1} << 39) - 1));
  const Rational value = Rational(significand) * PowerOfTwo(b[0] - kSignificandBias);
  return negative ? Rational(-value) : value;
}

// The exact value rounded to 40 bits, ties away from zero, as bytes; nullopt when the rounded
// exponent does not fit the exponent byte. Below the smallest exponent the result is zero.
std::optional<Bytes> Rounded(const Rational& exact) {
  if (exact == 0) return Bytes{};
  const bool negative = exact < 0;
  const Rational magnitude = negative ? Rational(-exact) : exact;
  const BigInt numerator = mp::numerator(magnitude);
  const BigInt denominator = mp::denominator(magnitude);
  // magnitude / 2^power then lies in [2^38, 2^40); one step down at most brings it to [2^39, 2^40).
  int power = static_cast<int>(mp::msb(numerator)) - static_cast<int>(mp::msb(denominator)) - 39;
  BigInt significand, rest, divisor;
  for (;; --power) {
    const BigInt scaledNumerator = power >= 0 ? numerator : BigInt(numerator << -power);
    divisor = power >= 0 ? BigInt(denominator << power) : denominator;
    mp::divide_qr(scaledNumerator, divisor, significand, rest);
    if (significand >= (BigInt(1) << 39)) break;
  }
  if (2 * rest >= divisor) ++significand;
  if (significand == (BigInt(1) << 40)) {
    significand >>= 1;
    ++power;
  }
  const int exponent = power + kSignificandBias;
  if (exponent > 255) return std::nullopt;
  if (exponent < 1) return Bytes{};
  auto bits = static_cast<std::uint64_t>(significand - (BigInt(1) << 39));
  if (negative) bits |= std::uint64_t{1} << 39;
  Bytes b{static_cast<std::uint8_t>(exponent)};
  for (int i = 1; i <= 5; ++i, bits >>= 8) b[i] = static_cast<std::uint8_t>(bits & 0xFF);
  return b;
}

std::string Hex(const Bytes& b) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const auto byte : b) text += {kDigits[byte >> 4], kDigits[byte & 15], ' '};
  return text;
}

struct Operation {
  const char* name;
  std::function<Real48(Real48, Real48)> real48;
  std::function<Rational(const Rational&, const Rational&)> exact;
};

const std::vector<Operation>& Operations() {
  static const std::vector<Operation> kOperations = {
      {"+", std::plus<Real48>(), std::plus<Rational>()},
      {"-", std::minus<Real48>(), std::minus<Rational>()},
      {"*", std::multiplies<Real48>(), std::multiplies<Rational>()},
      {"/", std::divides<Real48>(), std::divides<Rational>()},
  };
  return kOperations;
}

// Checks one operation on one pair: the correctly rounded value, 205 on overflow, 200 for a
// zero divisor.
void ExpectCorrectlyRounded(const Operation& op, const Bytes& a, const Bytes& b) {
  SCOPED_TRACE("[" + Hex(a) + "] " + op.name + " [" + Hex(b) + "]");
  const Real48 x = Real48::FromBytes(a);
  const Real48 y = Real48::FromBytes(b);
  const bool divisionByZero = std::string(op.name) == "/" && y.IsZero();
  std::optional<Bytes> expected;
  if (!divisionByZero) expected = Rounded(op.exact(ExactValue(a), ExactValue(b)));
  try {
    const Real48 result = op.real48(x, y);
    ASSERT_TRUE(expected.has_value()) << "no run-time error";
    EXPECT_EQ(Hex(result.ToBytes()), Hex(*expected));
  } catch (const RunError& e) {
    EXPECT_EQ(e.Code(), divisionByZero ? error_code::kDivisionByZero
                                       : (expected ? 0 : error_code::kFloatingOverflow));
  }
}

class RandomOperands {
 public:
  explicit RandomOperands(std::uint64_t seed) : engine_(seed) {}

  // Any bit pattern: every exponent, either sign, zero among them.
  Bytes AnyPattern() {
    Bytes b;
    for (auto& byte : b) byte = static_cast<std::uint8_t>(engine_());
    return b;
  }

  // A value near `near`: an exponent within one of it and a significand that shares its upper
  // bits, so that sums and differences cancel.
  Bytes Near(Bytes near) {
    const int exponent = std::clamp(near[0] + static_cast<int>(Uniform(-1, 1)), 1, 255);
    near[0] = static_cast<std::uint8_t>(exponent);
    const auto changedBits = static_cast<int>(Uniform(0, 40));
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | near[i];
    const std::uint64_t mask = changedBits == 0 ? 0 : ((std::uint64_t{1} << changedBits) - 1);
    fraction ^= engine_() & mask & ((std::uint64_t{1} << 39) - 1);
    if (Uniform(0, 1)) fraction ^= std::uint64_t{1} << 39;
    for (int i = 1; i <= 5; ++i, fraction >>= 8) near[i] = static_cast<std::uint8_t>(fraction);
    return near;
  }

  // A value close to half the last place of `of` (or a neighbouring power of two of it), with
  // a significand at either end of its range: sums and differences land next to a midpoint,
  // often with bits far below the larger operand's last place.
  Bytes NearHalfUlp(const Bytes& of) {
    Bytes b{};
    b[0] = static_cast<std::uint8_t>(
        std::clamp(of[0] - 40 + static_cast<int>(Uniform(-2, 1)), 1, 255));
    std::uint64_t fraction = engine_() & ((std::uint64_t{1} << Uniform(0, 8)) - 1);
    if (Uniform(0, 1)) fraction = ((std::uint64_t{1} << 39) - 1) - fraction;
    if (Uniform(0, 1)) fraction |= std::uint64_t{1} << 39;
    for (int i = 1; i <= 5; ++i, fraction >>= 8) b[i] = static_cast<std::uint8_t>(fraction);
    return b;
  }

  // An amount of euros and cents up to ten million, or a rate with four decimals.
  Bytes Money() {
    const bool rate = Uniform(0, 3) == 0;
    const std::int64_t units = Uniform(-1'000'000'000, 1'000'000'000);
    std::string text = std::to_string(units < 0 ? -units : units);
    const std::size_t decimals = rate ? 4 : 2;
    text.insert(0, decimals + 1 > text.size() ? decimals + 1 - text.size() : 0, '0');
    text.insert(text.size() - decimals, ".");
    return Real48::FromDecimal((units < 0 ? "-" : "") + text).ToBytes();
  }

 private:
  std::int64_t Uniform(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
  }

  std::mt19937_64 engine_;
};

constexpr int kPairsPerKind = 200;

TEST(Real48Exact, AnyBitPatterns) {
  RandomOperands random(0x5EED'0001);
  for (int i = 0; i < kPairsPerKind; ++i) {
    const Bytes a = random.AnyPattern(), b = random.AnyPattern();
    for (const auto& op : Operations()) ExpectCorrectlyRounded(op, a, b);
  }
}

TEST(Real48Exact, OperandsOfSimilarMagnitude) {
  RandomOperands random(0x5EED'0002);
  for (int i = 0; i < kPairsPerKind; ++i) {
    const Bytes a = random.AnyPattern();
    const Bytes b = random.Near(a);
    for (const auto& op : Operations()) ExpectCorrectlyRounded(op, a, b);
  }
}

TEST(Real48Exact, OperandsNearHalfTheLastPlace) {
  RandomOperands random(0x5EED'0005);
  for (int i = 0; i < kPairsPerKind; ++i) {
    const Bytes a = random.AnyPattern();
    const Bytes b = random.NearHalfUlp(a);
    for (const auto& op : Operations()) {
      ExpectCorrectlyRounded(op, a, b);
      ExpectCorrectlyRounded(op, b, a);
    }
  }
}

TEST(Real48Exact, MoneyAmountsAndRates) {
  RandomOperands random(0x5EED'0003);
  for (int i = 0; i < kPairsPerKind; ++i) {
    const Bytes a = random.Money(), b = random.Money();
    for (const auto& op : Operations()) ExpectCorrectlyRounded(op, a, b);
  }
}

TEST(Real48Exact, ExtremesOfTheExponentRange) {
  const std::vector<Bytes> extremes = {
      {0x01, 0, 0, 0, 0, 0},
      {0x01, 1, 0, 0, 0, 0},
      {0x01, 0, 0, 0, 0, 0x80},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
      {0xFF, 0, 0, 0, 0, 0},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
      {0x81, 0, 0, 0, 0, 0},
      {0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
      // Just under half and just under a quarter of the ulp of 1: taken from 1, they decide
      // the last bit below the binade of 1.
      {0x81 - 41, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
      {0x81 - 42, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
      {0, 0, 0, 0, 0, 0},
  };
  for (const auto& a : extremes)
    for (const auto& b : extremes)
      for (const auto& op : Operations()) ExpectCorrectlyRounded(op, a, b);
}

Bytes Pattern(int exponent, std::uint64_t fraction, bool negative) {
  if (negative) fraction |= std::uint64_t{1} << 39;
  Bytes b{static_cast<std::uint8_t>(exponent)};
  for (int i = 1; i <= 5; ++i, fraction >>= 8) b[i] = static_cast<std::uint8_t>(fraction);
  return b;
}

// Significands at both ends of the binade and next to its middle, at exponents where products
// and quotients meet the ends of the exponent range (sums of 129 and 384, differences of -128
// and 127, each give or take one) and where sums align across the window of the addition
// (gaps of 21 to 23, 41 to 43, 63 to 65): the rounding carries into a new binade there.
TEST(Real48Exact, SignificandEndsAtTheEdgesOfExponentsAndAlignment) {
  const std::vector<int> exponents = {1,   2,   3,   44,  65,  66,  87,  88,  108, 127, 128,
                                      129, 130, 151, 152, 172, 193, 194, 253, 254, 255};
  const std::vector<std::uint64_t> fractions = {
      0, 1, 0x3FFFFFFFFF, 0x4000000000, 0x7FFFFFFFFE, 0x7FFFFFFFFF};
  int parity = 0;
  for (const int ea : exponents)
    for (const int eb : exponents)
      for (const std::uint64_t fa : fractions)
        for (const std::uint64_t fb : fractions) {
          ++parity;
          const Bytes a = Pattern(ea, fa, parity % 2 == 0);
          const Bytes b = Pattern(eb, fb, parity % 3 == 0);
          for (const auto& op : Operations()) ExpectCorrectlyRounded(op, a, b);
        }
}

int ExactSign(const Rational& v) {
  return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

// Order and equality follow the exact values, for every kind of operand pair; a zero exponent
// byte with a sign bit or other bits set is the one zero.
TEST(Real48Exact, ComparisonsFollowTheExactValues) {
  RandomOperands random(0x5EED'0007);
  std::vector<std::pair<Bytes, Bytes>> pairs;
  for (int i = 0; i < kPairsPerKind; ++i) {
    const Bytes a = random.AnyPattern();
    pairs.emplace_back(a, random.AnyPattern());
    pairs.emplace_back(a, random.Near(a));
    pairs.emplace_back(random.Money(), random.Money());
  }
  const std::vector<Bytes> zeros = {
      {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0x80}, {0, 1, 2, 3, 4, 0xFF}};
  for (const auto& z : zeros)
    for (const Bytes& other : {z, zeros[0], Pattern(1, 0, true), Pattern(1, 0, false)})
      pairs.emplace_back(z, other);
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE("[" + Hex(a) + "] vs [" + Hex(b) + "]");
    const Real48 x = Real48::FromBytes(a), y = Real48::FromBytes(b);
    const int expected = ExactSign(ExactValue(a) - ExactValue(b));
    const auto order = x <=> y;
    EXPECT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), expected);
    EXPECT_EQ(x == y, expected == 0);
    EXPECT_EQ(x.IsNegative(), ExactValue(a) < 0);
    EXPECT_EQ(x.IsZero(), ExactValue(a) == 0);
  }
}

// One step of a formula in exact arithmetic: the value of the rounded result; nullopt once any
// step has overflowed.
std::optional<Rational> Step(const std::optional<Rational>& exact) {
  if (!exact) return std::nullopt;
  const auto bytes = Rounded(*exact);
  if (!bytes) return std::nullopt;
  return ExactValue(*bytes);
}

Rational Int(const Rational& x) {
  return Rational(BigInt(mp::numerator(x) / mp::denominator(x)));
}

// Int(x * 100 + 0.5) / 100, or with - 0.5 for a negative x; every step rounded to 40 bits.
std::optional<Rational> Round2Formula(const Rational& x) {
  const Rational half = x < 0 ? Rational(-1, 2) : Rational(1, 2);
  const auto scaled = Step(x * 100);
  if (!scaled) return std::nullopt;
  const auto shifted = Step(*scaled + half);
  if (!shifted) return std::nullopt;
  return Step(Int(*shifted) / 100);
}

std::optional<Rational> RoundIntFormula(const Rational& x) {
  const auto shifted = Step(x + (x < 0 ? Rational(-1, 2) : Rational(1, 2)));
  if (!shifted) return std::nullopt;
  return Int(*shifted);
}

void ExpectFormula(const std::function<Real48(const Real48&)>& rounding,
                   const std::function<std::optional<Rational>(const Rational&)>& formula,
                   const Bytes& x) {
  SCOPED_TRACE(Hex(x));
  const auto expected = formula(ExactValue(x));
  try {
    const Real48 result = rounding(Real48::FromBytes(x));
    ASSERT_TRUE(expected.has_value()) << "no run-time error";
    EXPECT_EQ(ExactValue(result.ToBytes()), *expected);
  } catch (const RunError& e) {
    EXPECT_FALSE(expected.has_value());
    EXPECT_EQ(e.Code(), error_code::kFloatingOverflow);
  }
}

TEST(Real48Exact, Round2AndRoundIntFollowTheirFormulaStepByStep) {
  RandomOperands random(0x5EED'0006);
  for (int i = 0; i < kPairsPerKind; ++i) {
    for (const Bytes& x : {random.AnyPattern(), random.Money()}) {
      ExpectFormula(Round2, Round2Formula, x);
      ExpectFormula(RoundInt, RoundIntFormula, x);
    }
  }
  // Exact halves of a cent and of a unit, either sign.
  for (const char* text : {"0.125", "-0.125", "2.675", "-2.675", "1.005", "0.5", "-2.5", "2.49"}) {
    ExpectFormula(Round2, Round2Formula, Real48::FromDecimal(text).ToBytes());
    ExpectFormula(RoundInt, RoundIntFormula, Real48::FromDecimal(text).ToBytes());
  }
}

// Int, Trunc and the sign operations are exact: at every exponent, for significands at both ends
// of the binade and at random, either sign.
TEST(Real48Exact, IntTruncAbsAndNegationAreExact) {
  std::mt19937_64 random(0x5EED'0008);
  std::vector<std::uint64_t> fractions = {0, 1, 0x7FFFFFFFFF, 0x4000000000, 0x3FFFFFFFFF};
  for (int i = 0; i < 6; ++i) fractions.push_back(random() & 0x7FFFFFFFFF);
  for (int exponent = 0; exponent <= 255; ++exponent)
    for (const std::uint64_t fraction : fractions)
      for (const bool negative : {false, true}) {
        const Bytes b = Pattern(exponent, fraction, negative);
        SCOPED_TRACE(Hex(b));
        const Real48 x = Real48::FromBytes(b);
        const Rational exact = ExactValue(b);
        const Rational whole = Int(exact);
        EXPECT_EQ(ExactValue(x.IntPart().ToBytes()), whole);
        EXPECT_EQ(ExactValue(x.FracPart().ToBytes()), exact - whole);
        EXPECT_EQ(ExactValue(x.Abs().ToBytes()), exact < 0 ? Rational(-exact) : exact);
        EXPECT_EQ(ExactValue((-x).ToBytes()), Rational(-exact));
        EXPECT_EQ((-x).IsNegative(), exact > 0);
        if (mp::abs(whole) < Rational(BigInt(1) << 63)) {
          EXPECT_EQ(Rational(x.Trunc()), whole);
        } else {
          EXPECT_THAT([&] { (void)x.Trunc(); },
                      ThrowsRunError(error_code::kInvalidFloatingOperation));
        }
      }
}

TEST(Real48Exact, EveryPatternWithAnExponentSurvivesTheRoundTrip) {
  RandomOperands random(0x5EED'0004);
  for (int i = 0; i < kPairsPerKind; ++i) {
    Bytes b = random.AnyPattern();
    b[0] |= 1;
    EXPECT_EQ(Real48::FromBytes(b).ToBytes(), b) << Hex(b);
    EXPECT_EQ(Rounded(ExactValue(b)), b) << Hex(b);
  }
}

// Hand-checked cases where the 40-bit result differs from what IEEE double arithmetic, rounded
// to 40 bits afterwards, would give.
TEST(Real48Exact, RoundsOnceNotTwice) {
  // 2^52 + 4095.5: the half ulp of 40 bits at 2^52 is 4096, so the sum rounds down to 2^52. A
  // double first rounds 4095.5 to 4096 (ties to even), which is then a tie that rounds up.
  EXPECT_EQ(Real48::FromInt(std::int64_t{1} << 52) + 4095.5_r,
            Real48::FromInt(std::int64_t{1} << 52));
  // x = 1 + k 2^-39 with k = 2^19 - 1: x * x = 1 + 2k 2^-39 + k^2 2^-78 with k^2 = 2^38 - 2^20 + 1,
  // just under half an ulp (2^38 units of 2^-78), so it rounds down; a double rounds the
  // remainder to exactly half an ulp, which would round up.
  const Real48 x = 1_r + Real48::FromInt(524287) / Real48::FromInt(std::int64_t{1} << 39);
  EXPECT_EQ(x * x, 1_r + Real48::FromInt(1048574) / Real48::FromInt(std::int64_t{1} << 39));
  // 2^54 = 22539 * 799254559185 + 11269 and 2 * 11269 < 22539: 1/22539 is 799254559185 * 2^-54
  // rounded down, where the double quotient rounds to a tie and then up to ...186.
  EXPECT_EQ(1_r / Real48::FromInt(22539),
            Real48::FromInt(799254559185) / Real48::FromInt(std::int64_t{1} << 54));
  // Money keeps its decimals better than a double here: 0.1 + 0.2 is the nearest value to 0.3.
  EXPECT_EQ(0.1_r + 0.2_r, 0.3_r);
}

TEST(Real48Exact, AFarSmallerOperandStillCounts) {
  // 1 - (2^-40 - 2^-80) falls into the binade below 1, whose ulp is 2^-40: the far smaller
  // operand still moves the result off 1, to 1 - 2^-40.
  const Real48 almostHalfUlp = Real48::FromBytes({0x81 - 41, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(1_r - almostHalfUlp, Real48::FromBytes({0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  // 1.5 - 2^-40 (1 + 2^-39) lies just past the midpoint 1.5 - 2^-40, so it rounds down to
  // 1.5 - 2^-39; only the operand's last bit, 79 places below 1.5, keeps it off the tie.
  const Real48 overHalfUlp = Real48::FromBytes({0x81 - 40, 1, 0, 0, 0, 0});
  const Real48 ulp = Real48::FromBytes({0x81 - 39, 0, 0, 0, 0, 0});
  EXPECT_EQ(1.5_r - overHalfUlp, 1.5_r - ulp);
  EXPECT_EQ(-(1.5_r) + overHalfUlp, -(1.5_r - ulp));
  EXPECT_EQ(1.5_r + overHalfUlp, 1.5_r + ulp);
}

TEST(Real48Exact, ExactTiesRoundAwayFromZero) {
  const Real48 twoTo40 = Real48::FromInt(std::int64_t{1} << 40);
  // 2^40 + 1 needs 41 bits: the last is exactly half an ulp, and 2^40 + 2 is the far neighbour
  // (ties to even would keep 2^40).
  EXPECT_EQ(twoTo40 + 1_r, twoTo40 + 2_r);
  EXPECT_EQ(-twoTo40 - 1_r, -twoTo40 - 2_r);
  // (2^40 - 1) + 0.5 rounds up into the next binade.
  EXPECT_EQ(Real48::FromInt((std::int64_t{1} << 40) - 1) + 0.5_r, twoTo40);
  // 1.5 * (1 + 3 ulp) = 1.5 + 4.5 ulp with the ulp 2^-39 of [1, 2): away gives 5 ulp, even 4.
  const Real48 ulp = Real48::FromBytes({0x81 - 39, 0, 0, 0, 0, 0});
  EXPECT_EQ(1.5_r * (1_r + 3_r * ulp), 1.5_r + 5_r * ulp);
  EXPECT_EQ(-(1.5_r) * (1_r + 3_r * ulp), -(1.5_r + 5_r * ulp));
}

TEST(Real48Exact, OverflowIsRunError205AndUnderflowIsZero) {
  const Real48 largest = Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  const Real48 smallest = Real48::FromBytes({0x01, 0, 0, 0, 0, 0});
  EXPECT_THAT([&] { (void)(largest + largest); }, ThrowsRunError(error_code::kFloatingOverflow));
  EXPECT_THAT([&] { (void)(largest * 2_r); }, ThrowsRunError(error_code::kFloatingOverflow));
  EXPECT_THAT([&] { (void)(largest / 0.5_r); }, ThrowsRunError(error_code::kFloatingOverflow));
  EXPECT_THAT([&] { (void)(-largest - largest); }, ThrowsRunError(error_code::kFloatingOverflow));
  // The largest value plus a quarter of its ulp stays; plus half of it rounds out of range.
  const Real48 halfUlp = Real48::FromBytes({0xFF - 40, 0, 0, 0, 0, 0});
  EXPECT_EQ(largest + halfUlp * 0.5_r, largest);
  EXPECT_THAT([&] { (void)(largest + halfUlp); }, ThrowsRunError(error_code::kFloatingOverflow));
  EXPECT_THAT([&] { (void)(1_r / Real48()); }, ThrowsRunError(error_code::kDivisionByZero));

  EXPECT_TRUE((smallest * 0.5_r).IsZero());
  EXPECT_TRUE((smallest / 3_r).IsZero());
  EXPECT_TRUE((smallest * smallest).IsZero());
  EXPECT_TRUE((Real48::FromBytes({0x01, 1, 0, 0, 0, 0}) - smallest).IsZero());
  EXPECT_EQ(smallest * 1_r, smallest);
}

}  // namespace
}  // namespace payroll
