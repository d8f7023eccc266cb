#include "core/real48.h"

#include <iomanip>
#include <ostream>
#include <sstream>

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
  Uint128 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  Uint128 scaled = 0;
  if (!IsZero()) {
    const int shift = exp_ - kUnitExp;
    if (shift >= 0) {
      if (shift > 127 - kPrecision - 4 * decimals)
        throw RunError(error_code::kInvalidFloatingOperation);
      scaled = (static_cast<Uint128>(mant_) << shift) * scale;
    } else if (-shift < 128) {
      const Uint128 product = static_cast<Uint128>(mant_) * scale;
      const int drop = -shift;
      scaled = (product >> drop) + ((product >> (drop - 1)) & 1);
    }
  }
  std::string digits = DecimalDigits(scaled);
  if (decimals > 0) {
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  }
  return (IsNegative() && scaled != 0 ? "-" : "") + digits;
}

std::ostream& operator<<(std::ostream& out, const Real48& x) {
  try {
    return out << x.ToFixed(6);
  } catch (const RunError&) {
    std::ostringstream hex;
    for (const auto b : x.ToBytes()) hex << std::hex << std::setw(2) << std::setfill('0') << +b;
    return out << "real48:" << hex.str();
  }
}

}  // namespace payroll
