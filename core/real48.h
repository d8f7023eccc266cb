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
    const std::uint64_t fraction = std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 |
                                   std::uint64_t{b[3]} << 16 | std::uint64_t{b[4]} << 24 |
                                   std::uint64_t{b[5]} << 32;
    return Real48((fraction & kFractionMask) | (std::uint64_t{b[0]} << kExpShift) |
                  ((fraction >> (kPrecision - 1)) << 63));
  }

  constexpr Bytes ToBytes() const {
    Bytes b{static_cast<std::uint8_t>(Exp())};
    std::uint64_t bits = (word_ & kFractionMask) | ((word_ >> 63) << (kPrecision - 1));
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
    return Normalize(negative ? kSign : 0, magnitude, 0);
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
    return FromRatio(negative ? kSign : 0, numerator, denominator);
  }

  constexpr bool IsZero() const { return word_ == 0; }
  constexpr bool IsNegative() const { return (word_ & kSign) != 0; }

  // |x|.
  constexpr Real48 Abs() const { return Real48(Magnitude(word_)); }

  constexpr Real48 operator-() const { return Real48(word_ == 0 ? 0 : word_ ^ kSign); }

  // A subtrahend of zero with its sign bit flipped is still zero to Add.
  friend constexpr Real48 operator+(const Real48& a, const Real48& b) {
    return Add(a.word_, b.word_);
  }
  friend constexpr Real48 operator-(const Real48& a, const Real48& b) {
    return Add(a.word_, b.word_ ^ kSign);
  }

  friend constexpr Real48 operator*(const Real48& a, const Real48& b) {
    if (a.IsZero() || b.IsZero()) return {};
    // The product of two significands has 79 or 80 bits; its lowest 16 cannot reach the
    // rounding bit. Both shifted to the top of 64 bits, the upper half of their product holds
    // the rest.
    constexpr int kTop = 64 - kPrecision;
    const auto product = static_cast<std::uint64_t>(
        (static_cast<Uint128>(Significand(a.word_) << kTop) * (Significand(b.word_) << kTop)) >>
        64);
    const int carry = static_cast<int>(product >> 63);
    return Packed((a.word_ ^ b.word_) & kSign, a.Exp() + b.Exp() - kBias + carry,
                  RoundedAt(product, kTop - 1 + carry));
  }

  friend constexpr Real48 operator/(const Real48& a, const Real48& b) {
    if (b.IsZero()) throw RunError(error_code::kDivisionByZero);
    if (a.IsZero()) return {};
    const std::uint64_t sign = (a.word_ ^ b.word_) & kSign;
    // By a power of two the quotient is exact: the same significand.
    if ((b.word_ & kFractionMask) == 0)
      return Packed(sign, a.Exp() - b.Exp() + kBias, Significand(a.word_));
    // 41 extra bits keep the quotient at 41 significant bits or more; its truncated bits are
    // exact, which is all that rounding half away from zero needs. The long division takes two
    // 64-bit steps, which a constant divisor turns into multiplications.
    constexpr int kShift = kPrecision + 1;
    constexpr int kFirstShift = 63 - kPrecision;
    const std::uint64_t divisor = Significand(b.word_);
    const std::uint64_t upper = Significand(a.word_) << kFirstShift;
    const std::uint64_t lower = (upper % divisor) << (kShift - kFirstShift);
    const std::uint64_t quotient = ((upper / divisor) << (kShift - kFirstShift)) + lower / divisor;
    // The quotient of significands in (1/2, 2) times 2^41 has 41 or 42 bits.
    const int carry = static_cast<int>(quotient >> (kPrecision + 1));
    return Packed(sign, a.Exp() - b.Exp() + kBias - 1 + carry, RoundedAt(quotient, 1 + carry));
  }

  Real48& operator+=(const Real48& o) { return *this = *this + o; }
  Real48& operator-=(const Real48& o) { return *this = *this - o; }
  Real48& operator*=(const Real48& o) { return *this = *this * o; }
  Real48& operator/=(const Real48& o) { return *this = *this / o; }

  // Zero has a single form, so equal values have equal words.
  friend constexpr bool operator==(const Real48& a, const Real48& b) = default;
  friend constexpr std::strong_ordering operator<=>(const Real48& a, const Real48& b) {
    return a.OrderKey() <=> b.OrderKey();
  }

  // Int: the integral part, truncated toward zero; the result stays a real.
  constexpr Real48 IntPart() const {
    const int fractionBits = kUnitExp - Exp();
    if (fractionBits <= 0) return *this;
    if (fractionBits >= kPrecision) return {};  // zero among them
    return Real48(word_ & ~((std::uint64_t{1} << fractionBits) - 1));
  }

  // Frac: the signed fractional part, x - Int(x); exact.
  constexpr Real48 FracPart() const { return *this - IntPart(); }

  // Truncation toward zero to an integer; RunError 207 when it does not fit 63 bits.
  constexpr std::int64_t Trunc() const {
    const int shift = Exp() - kUnitExp;
    std::uint64_t magnitude = 0;
    if (shift >= 0) {
      if (shift > 63 - kPrecision) throw RunError(error_code::kInvalidFloatingOperation);
      magnitude = Significand(word_) << shift;
    } else if (shift > -kPrecision) {  // zero has a shift of -kUnitExp
      magnitude = Significand(word_) >> -shift;
    }
    return IsNegative() ? -static_cast<std::int64_t>(magnitude)
                        : static_cast<std::int64_t>(magnitude);
  }

  friend constexpr Real48 Round2(const Real48& x);
  friend constexpr Real48 RoundInt(const Real48& x);

  // x rounded half away from zero to `decimals` places (0..12), as the decimal digits of that
  // scaled integer: exact for every real (for fixtures, dumps, exports and test messages; never
  // for figures on paper).
  std::string ToFixed(int decimals) const;

 private:
  static constexpr int kBias = 129;
  static constexpr int kPrecision = 40;
  static constexpr std::uint64_t kHidden = std::uint64_t{1} << (kPrecision - 1);
  // A value is mant * 2^(exp - kUnitExp): the significand taken as a 40-bit integer.
  static constexpr int kUnitExp = kBias + kPrecision - 1;

  // The word holds the sign in bit 63, the exponent byte in bits 39-46 and the significand
  // without its leading 1 below it; zero is the word 0. Exponent and fraction thus order the
  // magnitudes as integers, and a significand of 2^40 (a rounding carry) added to the exponent
  // field one below its own exponent moves it up by one with a fraction of 0.
  static constexpr int kExpShift = kPrecision - 1;
  static constexpr std::uint64_t kFractionMask = kHidden - 1;
  static constexpr std::uint64_t kSign = std::uint64_t{1} << 63;

  explicit constexpr Real48(std::uint64_t word) : word_(word) {}

  constexpr int Exp() const { return static_cast<int>((word_ >> kExpShift) & 0xFF); }
  static constexpr std::uint64_t Magnitude(std::uint64_t word) { return word & ~kSign; }
  static constexpr std::uint64_t Significand(std::uint64_t word) {
    return (word & kFractionMask) | kHidden;
  }
  // An integer of the same order as the value: a negative value's magnitude bits flipped make
  // it -1 - |x|.
  constexpr std::int64_t OrderKey() const {
    const auto signs = static_cast<std::uint64_t>(static_cast<std::int64_t>(word_) >> 63);
    return static_cast<std::int64_t>(word_ ^ (signs >> 1));
  }

  static constexpr int BitLength(Uint128 v) {
    const auto high = static_cast<std::uint64_t>(v >> 64);
    if (high != 0) return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
  }

  // magnitude / 2^drop rounded half away from zero (drop 1..63): the bit below the last place
  // decides, nothing further down.
  static constexpr std::uint64_t RoundedAt(std::uint64_t magnitude, int drop) {
    return ((magnitude >> (drop - 1)) + 1) >> 1;
  }

  // The real of a significand in [2^39, 2^40] with its exponent byte, which may lie outside
  // 1..255 before the check: RunError 205 above the range, zero below it. Only at the ends of
  // the range can a significand of 2^40 move the exponent across them.
  static constexpr Real48 Packed(std::uint64_t sign, int exp, std::uint64_t mant) {
    if (static_cast<unsigned>(exp - 1) >= 254) [[unlikely]]
      return PackedAtTheEnds(sign, exp, mant);
    return Real48(sign | ((static_cast<std::uint64_t>(exp - 1) << kExpShift) + mant));
  }

  static constexpr Real48 PackedAtTheEnds(std::uint64_t sign, int exp, std::uint64_t mant) {
    const std::int64_t word =
        static_cast<std::int64_t>(exp - 1) * static_cast<std::int64_t>(kHidden) +
        static_cast<std::int64_t>(mant);
    if (word >= std::int64_t{256} << kExpShift) throw RunError(error_code::kFloatingOverflow);
    if (word < std::int64_t{1} << kExpShift) return {};
    return Real48(static_cast<std::uint64_t>(word) | sign);
  }

  // The value magnitude * 2^binaryExp rounded once to 40 bits, ties away from zero: shifted up
  // to bit 63 first, the rounding bit is always bit 23.
  static constexpr Real48 Normalize(std::uint64_t sign, std::uint64_t magnitude, int binaryExp) {
    if (magnitude == 0) return {};
    const int zeros = std::countl_zero(magnitude);
    return Packed(sign, binaryExp + kUnitExp + 64 - kPrecision - zeros,
                  RoundedAt(magnitude << zeros, 64 - kPrecision));
  }

  // The same for a wider magnitude: only its leading 64 bits matter, since rounding half away
  // from zero looks at the one bit after the 40th and at nothing below it.
  static constexpr Real48 Normalize(std::uint64_t sign, Uint128 magnitude, int binaryExp) {
    const int excess = BitLength(magnitude) - 64;
    const int drop = excess > 0 ? excess : 0;
    return Normalize(sign, static_cast<std::uint64_t>(magnitude >> drop), binaryExp + drop);
  }

  // b may be a zero with its sign bit set (a negated subtrahend). Most sums in the pay have a
  // zero term, so that case costs no call.
  static constexpr Real48 Add(std::uint64_t a, std::uint64_t b) {
    if (Magnitude(b) == 0) return Real48(a);
    if (a == 0) return Real48(b);
    return AddNonzero(a, b);
  }

  static constexpr Real48 AddNonzero(std::uint64_t a, std::uint64_t b) {
    std::uint64_t big = a, small = b;
    if (Magnitude(a) < Magnitude(b)) {
      big = b;
      small = a;
    }
    // The larger operand sits kWindow bits up, which leaves room in 64 bits for a carry. Of the
    // smaller one only the part above the window's last bit enters; a difference takes one unit
    // more when something fell below it. The integer bits of the sum are then exact, and when
    // anything fell off (a gap of more than kWindow bits) the sum keeps over 20 of them below its
    // leading 40, so its rounding is exact too.
    constexpr int kWindow = 62 - kPrecision;
    const int bigExp = static_cast<int>(Magnitude(big) >> kExpShift);
    const int gap = bigExp - static_cast<int>(Magnitude(small) >> kExpShift);
    const std::uint64_t high = Significand(big) << kWindow;
    std::uint64_t low = 0;
    bool rest = false;
    if (gap <= kWindow) [[likely]] {
      low = Significand(small) << (kWindow - gap);
    } else {
      const int drop = gap - kWindow < 64 ? gap - kWindow : 63;
      low = Significand(small) >> drop;
      rest = (Significand(small) & ((std::uint64_t{1} << drop) - 1)) != 0;
    }
    const std::uint64_t sum = ((big ^ small) & kSign) == 0 ? high + low : high - low - rest;
    return Normalize(big & kSign, sum, bigExp - kUnitExp - kWindow);
  }

  // A significand in [2^39, 2^40) and its binary exponent: mant * 2^binaryExp.
  struct Unpacked {
    std::uint64_t mant;
    int binaryExp;
  };

  // Int(v + 0.5) for v = mant * 2^-fractionBits (1 to 41 fraction bits) with the sum rounded as
  // + rounds it: the sum is exact unless it carries into a 41st bit, which then rounds off. The
  // result is below 2^40.
  static constexpr std::uint64_t FloorOfHalfUp(std::uint64_t mant, int fractionBits) {
    std::uint64_t sum = mant + (std::uint64_t{1} << (fractionBits - 1));
    const int carry = static_cast<int>(sum >> kPrecision);
    sum = (sum + static_cast<std::uint64_t>(carry)) >> carry;
    return sum >> (fractionBits - carry);
  }

  // The real of a whole number n below 2^40, which it holds exactly.
  static constexpr Real48 FromSmallWhole(std::uint64_t sign, std::uint64_t n) {
    if (n == 0) return {};
    const int shift = std::countl_zero(n) - (64 - kPrecision);
    return Real48(sign |
                  ((static_cast<std::uint64_t>(kUnitExp - shift - 1) << kExpShift) + (n << shift)));
  }

  // |x| * 100 rounded as * rounds it, for |x| as a word without sign: the product of the
  // significands has 46 or 47 bits.
  static constexpr Unpacked Hundredfold(std::uint64_t magnitude) {
    const std::uint64_t exactProduct = Significand(magnitude) * 100;
    const int drop = 6 + static_cast<int>(exactProduct >> (kPrecision + 6));
    const std::uint64_t product = RoundedAt(exactProduct, drop);
    const int carry = static_cast<int>(product >> kPrecision);
    return {product >> carry, static_cast<int>(magnitude >> kExpShift) - kUnitExp + drop + carry};
  }

  // n / 100 for a whole n below 2^40, which is exact as a real, rounded once as / rounds it:
  // that rounding is taken from the floor of n * 2^shift / 100, whose 57 or 58 bits reach past
  // the one deciding it. The result lies between 0.01 and 2^34, well inside the exponent range.
  static constexpr Real48 HundredthOfSmallWhole(std::uint64_t sign, std::uint64_t n) {
    if (n == 0) return {};
    const int shift = std::countl_zero(n);
    const std::uint64_t quotient = (n << shift) / 100;
    const int carry = static_cast<int>(quotient >> 57);
    return Real48(sign |
                  ((static_cast<std::uint64_t>(kUnitExp + 17 + carry - shift - 1) << kExpShift) +
                   RoundedAt(quotient, 17 + carry)));
  }

  // Round2 of a nonzero word: Int(y + 0.5) / 100 for y = |x| * 100 as * rounds it. From y of
  // 0.25 up to 2^39 the whole number has fraction bits to round and stays below 2^40.
  static constexpr Real48 NearestCents(std::uint64_t word) {
    const Unpacked y = Hundredfold(Magnitude(word));
    const std::uint64_t sign = word & kSign;
    if (static_cast<unsigned>(-y.binaryExp - 1) <= kPrecision) [[likely]]
      return HundredthOfSmallWhole(sign, FloorOfHalfUp(y.mant, -y.binaryExp));
    if (y.binaryExp + kUnitExp > 255) throw RunError(error_code::kFloatingOverflow);
    // Below 0.25, and for a product that underflows, Int(y + 0.5) is 0.
    if (y.binaryExp < 0) return {};
    // A whole y: the half is below its last place, except that it is an exact tie when the
    // last place is 1.
    constexpr Real48 kHundred = FromInt(100);
    return Normalize(sign, y.mant + (y.binaryExp == 0 ? 1 : 0), y.binaryExp) / kHundred;
  }

  // RoundInt of a word: Int(|x| + 0.5) with the sign put back, the sum rounded as + rounds it.
  static constexpr Real48 NearestWhole(std::uint64_t word) {
    const int fractionBits = kUnitExp - static_cast<int>(Magnitude(word) >> kExpShift);
    const std::uint64_t sign = word & kSign;
    if (static_cast<unsigned>(fractionBits - 1) <= kPrecision) [[likely]]
      return FromSmallWhole(sign, FloorOfHalfUp(Significand(word), fractionBits));
    if (fractionBits > 0) return {};  // below 0.25, zero among them
    // A whole x: the half is an exact tie when its last place is 1, and below it otherwise.
    if (fractionBits == 0) return Normalize(sign, Significand(word) + 1, 0);
    return Real48(word);
  }

  // The nearest value to numerator / denominator (denominator below 2^127).
  static constexpr Real48 FromRatio(std::uint64_t sign, Uint128 numerator, Uint128 denominator) {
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
    return Normalize(sign, quotient, binaryExp);
  }

  std::uint64_t word_ = 0;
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
  return x.IsZero() ? x : Real48::NearestCents(x.word_);
}

// x rounded to a whole number, halves away from zero: Int(x +- 0.5).
constexpr Real48 RoundInt(const Real48& x) {
  return Real48::NearestWhole(x.word_);
}

}  // namespace payroll
