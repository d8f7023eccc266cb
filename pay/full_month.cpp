#include "pay/full_month.h"

namespace payroll {
namespace {
using namespace literals;

// Why an amount in cents comes back unchanged. Say x = RN(n / 100), n whole, |x| < 2^24 (so
// n < 2^31); RN rounds an exact result once to 40 bits, a relative error of at most 2^-40.
// Whole amounts are of this form (n = 100 x), and so is every result of Round2. Prorating
// forms z = RN(RN(30 x) / 30), then Round2(z) = RN(Int(RN(RN(100 |z|) + 0.5)) / 100) with
// z's sign. RN(100 |z|) is n times four such errors, within n × 2^-37.9 < 0.01 of n; adding
// 0.5 and rounding (a unit in the last place is at most 2^-8 below 2^32) stays strictly
// between n + 0.25 and n + 0.75, so Int gives n, and the quotient RN(n / 100) is x itself.
constexpr Real48 kCentsExactBelow = 16777216_r;  // 2^24

Real48 Prorated(const Real48& amount) {
  return Round2(amount * Real48::FromInt(30) / 30_r);
}

}  // namespace

Real48 ProrateFullMonth(const Real48& amount) {
  if (amount.IsZero()) return {};
  if (amount.Abs() < kCentsExactBelow && (amount.IntPart() == amount || Round2(amount) == amount))
    return amount;
  return Prorated(amount);
}

Real48 ProrateFullMonthCents(const Real48& cents) {
  return cents.Abs() < kCentsExactBelow ? cents : Prorated(cents);
}

}  // namespace payroll
