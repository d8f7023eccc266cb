/*
 * Turns a real into decimal text with 128-bit integer arithmetic alone, so binary floating point
 * adds no error to the digits.
 */
#include "core/real48.h"

#include <ostream>

namespace payroll {

namespace {
std::string DecimalDigits(Uint128 v) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v);
  return digits;
}
}  // namespace

std::string Real48::ToFixed(int decimals) const {
  if (decimals < 0 || decimals > 12) throw RunError(error_code::kInvalidFloatingOperation);
  const int shift = Exp() - kUnitExp;
  const std::string sign = IsNegative() ? "-" : "";
  if (!IsZero() && shift >= 0) {
    // A whole number below 2^127: its digits, then zeros.
    std::string digits = DecimalDigits(static_cast<Uint128>(Significand(word_)) << shift);
    if (decimals > 0) digits += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return sign + digits;
  }
  Uint128 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  Uint128 scaled = 0;
  // The product stays below 2^80, so a drop of 128 or more would leave 0 anyway, and shifting that
  // far is undefined.
  if (!IsZero() && -shift < 128) {
    const Uint128 product = static_cast<Uint128>(Significand(word_)) * scale;
    const int drop = -shift;
    // 2.5 with 0 decimals: drop is 38, the shifted product is 2 and bit 37 is 1, giving 3.
    scaled = (product >> drop) + ((product >> (drop - 1)) & 1);
  }
  std::string digits = DecimalDigits(scaled);
  if (decimals > 0) {
    // Keeps a digit before the point: 5 with 2 decimals becomes 005, then 0.05.
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  }
  // -0.001 at 2 decimals prints 0.00, without a sign.
  return (scaled != 0 ? sign : "") + digits;
}

std::ostream& operator<<(std::ostream& out, const Real48& x) {
  return out << x.ToFixed(6);
}

}  // namespace payroll
