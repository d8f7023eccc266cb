/*
 * Turns one input into reals, texts, a width, a mode and dates, and holds the core helpers to
 * properties true of any value, so no expected results are stored. FuzzCore reads through a single
 * InputReader, so the order of its reads decides what each input byte means; reordering them
 * changes what saved inputs test. A property that fails leaves as Finding through Check. Fallible
 * arithmetic mostly goes through Try, which lets two sides agree on an error as well as on a
 * value. Calls cast to void are only required to return.
 */
#include <compare>
#include <optional>
#include <string>

#include "core/cp737.h"
#include "core/dates.h"
#include "core/errors.h"
#include "core/real48.h"
#include "core/text.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"

namespace payroll::fuzz {
namespace {

using namespace literals;

// Below 2^38 the integral part takes at most 38 of the 40 bits, which leaves at least two for the
// fraction, so a half can still be represented.
constexpr Real48 kTwoTo38 = 274877906944_r;
constexpr Real48 kTwoTo63 = 9223372036854775808_r;

// The value of an operation, or the code of the run-time error it ended with.
struct Outcome {
  // Set only when error is 0. Equality compares both fields, so two operations that fail with
  // different codes count as different.
  std::optional<Real48> value;
  int error = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// Only overflow and division by zero become an Outcome; a RunError with another code turns into a
// Finding here.
template <class Operation>
Outcome Try(Operation operation) {
  try {
    return {operation(), 0};
  } catch (const RunError& e) {
    Check(e.Code() == error_code::kFloatingOverflow || e.Code() == error_code::kDivisionByZero,
          "arithmetic ended with run-time error " + std::to_string(e.Code()));
    return {std::nullopt, e.Code()};
  }
}

Real48 ReadReal(InputReader& in) {
  Real48::Bytes bytes{};
  for (std::uint8_t& b : bytes) b = in.Byte();
  const Real48 x = Real48::FromBytes(bytes);
  Check(Real48::FromBytes(x.ToBytes()) == x, "a real does not survive its bytes");
  // A zero first byte means the value zero whatever follows, and zero is written back as all zero
  // bytes. Other patterns must return bit for bit.
  Check(bytes[0] == 0 ? x.ToBytes() == Real48::Bytes{} : x.ToBytes() == bytes,
        "the bytes of a real are not given back");
  return x;
}

// Outcome{a} carries error 0, so an identity that ends in an overflow fails just like one with a
// wrong value.
void CheckIdentities(const Real48& a) {
  Check(Try([&] { return a + Real48(); }) == Outcome{a}, "x + 0 != x");
  Check(Try([&] { return a * 1_r; }) == Outcome{a}, "x * 1 != x");
  Check(Try([&] { return a / 1_r; }) == Outcome{a}, "x / 1 != x");
  Check((a - a).IsZero(), "x - x != 0");
  Check(-(-a) == a, "-(-x) != x");
  Check(a.Abs() == (a.IsNegative() ? -a : a), "|x| has the wrong sign");
}

void CheckIntegralPart(const Real48& a) {
  const Real48 integral = a.IntPart();
  const Real48 fraction = a.FracPart();
  Check(integral + fraction == a, "Int(x) + Frac(x) != x");
  Check(fraction.Abs() < 1_r, "|Frac(x)| >= 1");
  Check(integral.IntPart() == integral, "Int(Int(x)) != Int(x)");
  // Zero is exempt because the integral part of a small negative such as -0.25 can be zero, which
  // has no negative sign.
  Check(integral.IsZero() || integral.IsNegative() == a.IsNegative(), "Int(x) changed sign");
  try {
    Check(Real48::FromInt(a.Trunc()) == integral, "Trunc(x) is not Int(x)");
  } catch (const RunError& e) {
    // Refusal is tolerated only from 2^63 upwards in magnitude; for a smaller real it is a
    // finding.
    Check(e.Code() == error_code::kInvalidFloatingOperation && a.Abs() >= kTwoTo63,
          "Trunc refused a real that fits 63 bits");
  }
}

// Rounding to units agrees with the exact decimal digits of the same value; a cent rounding of an
// amount of any plausible size rounds again to itself; and twelve decimals give the real back
// wherever its last bit is worth more than a trillionth.
void CheckRounding(const Real48& a) {
  // RoundInt is Int(x + 0.5) in 40 bits, so a fraction a rounding step short of one half may
  // round up; elsewhere it is the exact rounding.
  if (a.Abs() < kTwoTo38) {
    const Real48 rounded = RoundInt(a);
    Check(rounded.IntPart() == rounded && (rounded - a).Abs() <= 0.500001_r,
          "RoundInt moved by more than a half");
    // Values within a millionth of a half, such as 2.5, are skipped. Elsewhere the texts must
    // match exactly: -0.3 rounds to 0, so ToFixed(0) must give "0" and not "-0".
    if ((a.FracPart().Abs() - 0.5_r).Abs() > 0.000001_r)
      Check(std::to_string(rounded.Trunc()) == a.ToFixed(0), "RoundInt disagrees with digits");
  }
  // A million is below 2^20, so at least 20 of the 40 bits are left for the fraction, a step of
  // about 0.000001, fine enough for the cent tolerance below.
  if (a.Abs() < 1000000_r) {
    const Real48 cents = Round2(a);
    Check(Round2(cents) == cents, "Round2 is not idempotent");
    Check((cents - a).Abs() <= 0.00501_r, "Round2 moved by more than half a cent");
    // Between 2 and 4 the last bit is worth 2^-38, about 3.6e-12. Twelve decimals lose at most
    // 0.5e-12, less than half that bit, so reading them back finds the same real.
    if (a.Abs() >= 2_r) Check(Real48::FromDecimal(a.ToFixed(12)) == a, "12 decimals lost the real");
  }
  for (int decimals = 0; decimals <= 12; ++decimals)
    Check(!a.ToFixed(decimals).empty(), "ToFixed gave no digits");
}

void CheckPair(const Real48& a, const Real48& b) {
  Check(Try([&] { return a + b; }) == Try([&] { return b + a; }), "x + y != y + x");
  Check(Try([&] { return a * b; }) == Try([&] { return b * a; }), "x * y != y * x");
  const Outcome difference = Try([&] { return a - b; });
  const Outcome reverse = Try([&] { return b - a; });
  Check(difference.error == reverse.error, "x - y and y - x end differently");
  // The equal error codes checked above guarantee that reverse has a value whenever difference has
  // one.
  if (difference.value) Check(*difference.value == -*reverse.value, "x - y != -(y - x)");
  const Outcome quotient = Try([&] { return a / b; });
  // Holds in both directions: 0 / 0 must report division by zero too, while a nonzero divisor may
  // still overflow but never report it.
  Check((quotient.error == error_code::kDivisionByZero) == b.IsZero(), "division by zero missed");
  // Comparing 0 with an ordering flips it: for a < b, b <=> a is greater, and 0 <=> greater is
  // less again.
  Check((a <=> b) == (0 <=> (b <=> a)), "comparison is not antisymmetric");
  Check((a == b) == (a.ToBytes() == b.ToBytes()), "equal reals with different bytes");
  // An overflowed difference has no value and a zero one has no sign, so neither can confirm the
  // order.
  if (difference.value && !difference.value->IsZero())
    Check((a < b) == difference.value->IsNegative(), "x < y disagrees with the sign of x - y");
}

// The text can be 255 bytes long, so the limits of 80 and kMaxTextLength are exercised as well as
// the trimming itself.
void CheckText(const std::string& s) {
  Check(cp737::FromUtf8(cp737::ToUtf8(s)) == s, "code page 737 does not survive UTF-8");
  Check(cp737::FromUtf8(s).size() <= s.size(), "UTF-8 decoding grew the text");
  const std::string trimmed = TrimRight(s);
  Check(trimmed.size() <= 80 && (trimmed.empty() || trimmed.back() != ' '), "TrimRight");
  const std::string trimmedLeft = TrimLeft(s);
  Check(trimmedLeft.size() <= 80 && (trimmedLeft.empty() || trimmedLeft.front() != ' '),
        "TrimLeft");
  Check(UpCaseFirst(s).size() == std::min<std::size_t>(s.size(), kMaxTextLength), "UpCaseFirst");
}

void CheckAlign(const std::string& s, int width, char mode) {
  const std::string aligned = Align(s, width, mode);
  const std::size_t limit = static_cast<std::size_t>(std::clamp(width, 0, 255));
  Check(aligned.size() <= limit, "Align exceeded its width");
  // The mode is compared in upper case, with the Greek capitals listed apart because they have
  // their own codes in code page 737. Other modes are held only to the upper limit.
  const char m = UpCaseGreek(mode);
  const bool pads = std::string_view("ALDRCK").find(m) != std::string_view::npos ||
                    m == Cp737Char("Α") || m == Cp737Char("Δ") || m == Cp737Char("Κ");
  if (pads) Check(aligned.size() == limit, "Align did not fill its width");
}

void CheckDates(InputReader& in, const std::string& text) {
  const ParsedDate parsed = ParseDate(text);
  if (parsed.valid)
    Check(parsed.date.day >= 1 && parsed.date.day <= 30 && parsed.date.month >= 1 &&
              parsed.date.month <= 12 && parsed.date.year > 1900,
          "ParseDate accepted an impossible date");
  (void)DateToText(parsed.date);
  // Braced initialisation evaluates left to right, so the three words fill the members in a fixed
  // order.
  const auto date = [&in] {
    return DateDMY{static_cast<std::int16_t>(in.Word()), static_cast<std::int16_t>(in.Word()),
                   static_cast<std::int16_t>(in.Word())};
  };
  const DateDMY a = date(), b = date(), c = date(), d = date();
  // Each direction counts one day more than the signed difference: if four days apart gives 5, the
  // reverse must give -3. The cast compares modulo 65536, because arbitrary years can wrap 16
  // bits.
  Check(static_cast<std::int16_t>(Days360(a, b) + Days360(b, a)) == 2, "Days360 is not symmetric");
  (void)OverlapDays(a, b, c, d);
}

}  // namespace

void FuzzCore(Input input) {
  InputReader in(input);
  const Real48 a = ReadReal(in);
  const Real48 b = ReadReal(in);
  CheckIdentities(a);
  CheckIntegralPart(a);
  CheckRounding(a);
  CheckPair(a, b);
  // Gives -384 to 381 in steps of 3, reaching past both ends of the 0 to 255 that Align is held
  // to.
  const int width = static_cast<std::int8_t>(in.Byte()) * 3;
  const char mode = static_cast<char>(in.Byte());
  const std::string text = in.Text(255);
  CheckText(text);
  CheckAlign(text, width, mode);
  CheckDates(in, text);
  (void)PeriodName(static_cast<std::int8_t>(in.Byte()));
  // Kept as 32 unsigned bits so that the shift by 16 cannot overflow a signed int; 0xFFFF and then
  // 0xFFFE make -2.
  const std::uint32_t high = in.Word();
  (void)LongToStr(static_cast<std::int32_t>(high << 16 | in.Word()), width);
}

}  // namespace payroll::fuzz
