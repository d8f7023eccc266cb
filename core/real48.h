#pragma once

#include <array>
#include <bit>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "core/errors.h"

namespace payroll {

__extension__ using Uint128 = unsigned __int128;

// The 6-byte real of the data files and of every amount: byte 0 the exponent biased by 129
// (0 means zero), bytes 1-5 a 40-bit significand whose leading 1 is implicit, least significant
// byte first, bit 7 of byte 5 the sign. Every operation computes the exact result and rounds it
// once to 40 significant bits, to nearest, ties away from zero.
class Real48 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real48() = default;

  // Any bit pattern decodes to a defined value: an exponent byte of 0 is zero.
  static constexpr Real48 FromBytes(const Bytes& b) {
    if (b[0] == 0) return {};
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | b[i];
    const bool negative = (fraction >> 39) & 1;
    return Real48(negative, b[0], kHidden | (fraction & (kHidden - 1)));
  }

  constexpr Bytes ToBytes() const {
    Bytes b{};
    if (IsZero()) return b;
    b[0] = static_cast<std::uint8_t>(exp_);
    std::uint64_t bits = (mant_ & (kHidden - 1)) | (neg_ ? kHidden : 0);
    for (int i = 1; i <= 5; ++i) {
      b[i] = static_cast<std::uint8_t>(bits & 0xFF);
      bits >>= 8;
    }
    return b;
  }

  static constexpr Real48 FromInt(std::int64_t v) {
    if (v == 0) return {};
    const bool negative = v < 0;
    const std::uint64_t magnitude =
        negative ? ~static_cast<std::uint64_t>(v) + 1 : static_cast<std::uint64_t>(v);
    return Normalize(negative, magnitude, 0);
  }

  // The nearest value to a decimal text such as "-140.80" or "0.0424". Throws RunError 106 for
  // a text that is not a plain decimal number.
  static constexpr Real48 FromDecimal(std::string_view text) {
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    Uint128 numerator = 0;
    Uint128 denominator = 1;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '.' && !point) {
        point = true;
        continue;
      }
      if (c == '\'') continue;
      if (c < '0' || c > '9' || ++digits > 36) throw RunError(106, std::string(text));
      numerator = numerator * 10 + static_cast<unsigned>(c - '0');
      if (point) denominator *= 10;
    }
    if (digits == 0) throw RunError(106, std::string(text));
    return FromRatio(negative, numerator, denominator);
  }

  constexpr bool IsZero() const { return exp_ == 0; }
  constexpr bool IsNegative() const { return neg_ && !IsZero(); }

  // |x|.
  constexpr Real48 Abs() const {
    Real48 r = *this;
    r.neg_ = false;
    return r;
  }

  constexpr Real48 operator-() const {
    Real48 r = *this;
    if (!IsZero()) r.neg_ = !neg_;
    return r;
  }

  friend constexpr Real48 operator+(const Real48& a, const Real48& b) { return Add(a, b); }
  friend constexpr Real48 operator-(const Real48& a, const Real48& b) { return Add(a, -b); }

  friend constexpr Real48 operator*(const Real48& a, const Real48& b) {
    if (a.IsZero() || b.IsZero()) return {};
    // The product of two significands has 79 or 80 bits; its lowest 16 cannot reach the
    // rounding bit, so the rest fits 64 bits.
    constexpr int kDrop = 2 * kPrecision - 64;
    const auto product =
        static_cast<std::uint64_t>((static_cast<Uint128>(a.mant_) * b.mant_) >> kDrop);
    return Normalize(a.neg_ != b.neg_, product, (a.exp_ - kUnitExp) + (b.exp_ - kUnitExp) + kDrop);
  }

  friend constexpr Real48 operator/(const Real48& a, const Real48& b) {
    if (b.IsZero()) throw RunError(error_code::kDivisionByZero);
    if (a.IsZero()) return {};
    // 41 extra bits keep the quotient at 41 significant bits or more; its truncated bits are
    // exact, which is all that rounding half away from zero needs. The long division takes two
    // 64-bit steps, which a constant divisor turns into multiplications.
    constexpr int kShift = kPrecision + 1;
    constexpr int kFirstShift = 63 - kPrecision;
    const std::uint64_t upper = a.mant_ << kFirstShift;
    const std::uint64_t lower = (upper % b.mant_) << (kShift - kFirstShift);
    const std::uint64_t quotient = ((upper / b.mant_) << (kShift - kFirstShift)) + lower / b.mant_;
    return Normalize(a.neg_ != b.neg_, quotient,
                     (a.exp_ - kUnitExp) - (b.exp_ - kUnitExp) - kShift);
  }

  Real48& operator+=(const Real48& o) { return *this = *this + o; }
  Real48& operator-=(const Real48& o) { return *this = *this - o; }
  Real48& operator*=(const Real48& o) { return *this = *this * o; }
  Real48& operator/=(const Real48& o) { return *this = *this / o; }

  friend constexpr bool operator==(const Real48& a, const Real48& b) {
    return a.IsZero() ? b.IsZero() : (a.neg_ == b.neg_ && a.exp_ == b.exp_ && a.mant_ == b.mant_);
  }
  friend constexpr std::strong_ordering operator<=>(const Real48& a, const Real48& b) {
    if (a == b) return std::strong_ordering::equal;
    const int sa = a.Sign(), sb = b.Sign();
    if (sa != sb) return sa <=> sb;
    const auto magnitude =
        a.exp_ != b.exp_ ? a.exp_ <=> b.exp_ : a.mant_ <=> b.mant_;  // same sign, both nonzero
    return sa > 0 ? magnitude : 0 <=> magnitude;
  }

  // Int: the integral part, truncated toward zero; the result stays a real.
  constexpr Real48 IntPart() const {
    const int fractionBits = kUnitExp - exp_;
    if (IsZero() || fractionBits <= 0) return *this;
    if (fractionBits >= kPrecision) return {};
    Real48 r = *this;
    r.mant_ &= ~((std::uint64_t{1} << fractionBits) - 1);
    return r;
  }

  // Frac: the signed fractional part, x - Int(x); exact.
  constexpr Real48 FracPart() const { return *this - IntPart(); }

  // Truncation toward zero to an integer; RunError 207 when it does not fit 63 bits.
  constexpr std::int64_t Trunc() const {
    if (IsZero()) return 0;
    const int shift = exp_ - kUnitExp;
    std::uint64_t magnitude = 0;
    if (shift >= 0) {
      if (shift > 63 - kPrecision) throw RunError(error_code::kInvalidFloatingOperation);
      magnitude = mant_ << shift;
    } else if (shift > -kPrecision) {
      magnitude = mant_ >> -shift;
    }
    return neg_ ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  }

  friend constexpr Real48 Round2(const Real48& x);

  // x rounded half away from zero to `decimals` places (0..12), as the decimal digits of that
  // scaled integer: exact for every real (for fixtures, dumps, exports and test messages; never
  // for figures on paper).
  std::string ToFixed(int decimals) const;

 private:
  static constexpr int kBias = 129;
  static constexpr int kPrecision = 40;
  static constexpr std::uint64_t kHidden = std::uint64_t{1} << 39;
  // A value is mant * 2^(exp - kUnitExp): the significand taken as a 40-bit integer.
  static constexpr int kUnitExp = kBias + kPrecision - 1;

  constexpr Real48(bool negative, int exp, std::uint64_t mant)
      : neg_(negative), exp_(exp), mant_(mant) {}

  constexpr int Sign() const { return IsZero() ? 0 : (neg_ ? -1 : 1); }

  static constexpr int BitLength(Uint128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
  }

  // The value magnitude * 2^binaryExp rounded once to 40 bits, ties away from zero.
  static constexpr Real48 Normalize(bool negative, std::uint64_t magnitude, int binaryExp) {
    if (magnitude == 0) return {};
    const int length = 64 - std::countl_zero(magnitude);
    std::uint64_t mant = 0;
    if (length > kPrecision) {
      const int drop = length - kPrecision;
      mant = magnitude >> drop;
      const bool roundUp = (magnitude >> (drop - 1)) & 1;
      binaryExp += drop;
      if (roundUp && ++mant == (std::uint64_t{1} << kPrecision)) {
        mant >>= 1;
        ++binaryExp;
      }
    } else {
      mant = magnitude << (kPrecision - length);
      binaryExp -= kPrecision - length;
    }
    const int exp = binaryExp + kUnitExp;
    if (exp > 255) throw RunError(error_code::kFloatingOverflow);
    if (exp < 1) return {};
    return Real48(negative, exp, mant);
  }

  // The same for a wider magnitude: only its leading 64 bits matter, since rounding half away
  // from zero looks at the one bit after the 40th and at nothing below it.
  static constexpr Real48 Normalize(bool negative, Uint128 magnitude, int binaryExp) {
    const int excess = BitLength(magnitude) - 64;
    const int drop = excess > 0 ? excess : 0;
    return Normalize(negative, static_cast<std::uint64_t>(magnitude >> drop), binaryExp + drop);
  }

  static constexpr Real48 Add(const Real48& a, const Real48& b) {
    if (a.IsZero()) return b;
    if (b.IsZero()) return a;
    const bool aLarger = a.exp_ != b.exp_ ? a.exp_ > b.exp_ : a.mant_ >= b.mant_;
    const Real48& big = aLarger ? a : b;
    const Real48& small = aLarger ? b : a;
    // The larger operand sits kWindow bits up, which leaves room in 64 bits for a carry. Of the
    // smaller one only the part above the window's last bit enters; a difference takes one unit
    // more when something fell below it. The integer bits of the sum are then exact, and when
    // anything fell off (a gap of more than kWindow bits) the sum keeps over 20 of them below its
    // leading 40, so its rounding is exact too.
    constexpr int kWindow = 62 - kPrecision;
    const int gap = big.exp_ - small.exp_;
    const std::uint64_t high = big.mant_ << kWindow;
    std::uint64_t low = 0;
    bool rest = false;
    if (gap <= kWindow) {
      low = small.mant_ << (kWindow - gap);
    } else {
      const int drop = gap - kWindow < 64 ? gap - kWindow : 63;
      low = small.mant_ >> drop;
      rest = (small.mant_ & ((std::uint64_t{1} << drop) - 1)) != 0;
    }
    const std::uint64_t sum = big.neg_ == small.neg_ ? high + low : high - low - rest;
    return Normalize(big.neg_, sum, big.exp_ - kUnitExp - kWindow);
  }

  // A whole number, magnitude * 2^binaryExp, before it is rounded to a real.
  struct Whole {
    std::uint64_t magnitude;
    int binaryExp;
  };

  // Int(y * 100 + 0.5) for y > 0 with the product and the sum rounded as * and + round them,
  // worked on the significand: y * 100 has 46 or 47 bits, and the sum, when it can reach 1, at
  // most 41.
  static constexpr Whole WholeHundredfold(const Real48& y) {
    const std::uint64_t exactProduct = y.mant_ * 100;
    const int drop = 64 - std::countl_zero(exactProduct) - kPrecision;
    std::uint64_t product = (exactProduct >> drop) + ((exactProduct >> (drop - 1)) & 1);
    int binaryExp = y.exp_ - kUnitExp + drop;
    if (product >> kPrecision) {
      product >>= 1;
      ++binaryExp;
    }
    if (binaryExp + kUnitExp > 255) throw RunError(error_code::kFloatingOverflow);
    if (binaryExp + kUnitExp < 1) return {0, 0};  // the product is 0, and Int(0.5) too
    // A whole product: the half is below its last place, except that it is an exact tie when
    // the last place is 1.
    if (binaryExp >= 0) return {product + (binaryExp == 0 ? 1 : 0), binaryExp};
    const int fractionBits = -binaryExp;
    // Below 0.25 the sum stays below 1.
    if (fractionBits > kPrecision + 1) return {0, 0};
    std::uint64_t sum = product + (std::uint64_t{1} << (fractionBits - 1));
    int sumExp = binaryExp;
    if (sum >> kPrecision) {
      sum = (sum >> 1) + (sum & 1);
      ++sumExp;
      if (sum >> kPrecision) {
        sum >>= 1;
        ++sumExp;
      }
    }
    if (sumExp >= 0) return {sum, sumExp};
    return {sum >> -sumExp, 0};
  }

  // The real that the whole number as a real divided by 100 gives. One below 2^40 is exact as a
  // real, and a quotient of reals is the exact quotient rounded once: here that rounding is taken
  // from the floor of n * 2^shift / 100, whose 56 bits or more reach past the one deciding it.
  static constexpr Real48 Hundredth(const Whole& whole) {
    if (whole.magnitude == 0) return {};
    if (whole.binaryExp != 0 || whole.magnitude >> kPrecision) {
      constexpr Real48 kHundred = FromInt(100);
      return Normalize(false, whole.magnitude, whole.binaryExp) / kHundred;
    }
    const int shift = std::countl_zero(whole.magnitude);
    return Normalize(false, (whole.magnitude << shift) / 100, -shift);
  }

  // The nearest value to numerator / denominator (denominator below 2^127).
  static constexpr Real48 FromRatio(bool negative, Uint128 numerator, Uint128 denominator) {
    if (numerator == 0) return {};
    Uint128 quotient = numerator / denominator;
    Uint128 rest = numerator % denominator;
    int binaryExp = 0;
    while (BitLength(quotient) <= kPrecision) {
      rest <<= 1;
      quotient <<= 1;
      if (rest >= denominator) {
        quotient |= 1;
        rest -= denominator;
      }
      --binaryExp;
    }
    return Normalize(negative, quotient, binaryExp);
  }

  bool neg_ = false;
  int exp_ = 0;
  std::uint64_t mant_ = 0;
};

std::ostream& operator<<(std::ostream& out, const Real48& x);

namespace literals {
// 2.55_r is the nearest Real48 to the decimal text 2.55, computed at compile time.
template <char... C>
consteval Real48 operator""_r() {
  constexpr char text[] = {C...};
  return Real48::FromDecimal(std::string_view(text, sizeof...(C)));
}
}  // namespace literals

// x rounded to cents, halves away from zero: Int(x * 100 +- 0.5) / 100, each step rounded as
// its operation rounds. Every step is symmetric about zero, so the magnitude is rounded and the
// sign put back.
constexpr Real48 Round2(const Real48& x) {
  if (x.IsZero()) return {};
  const Real48 rounded = Real48::Hundredth(Real48::WholeHundredfold(x.Abs()));
  return x.IsNegative() ? -rounded : rounded;
}

// x rounded to a whole number, halves away from zero: Int(x +- 0.5).
constexpr Real48 RoundInt(const Real48& x) {
  using namespace literals;
  const Real48 rounded = (x.Abs() + 0.5_r).IntPart();
  return x.IsNegative() ? -rounded : rounded;
}

}  // namespace payroll
