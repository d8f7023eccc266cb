// The schools month against the computation composed step by step as it was first written:
// every item prorated in full, the old-scale pass over the month's items and the unified ones
// put back, every dated value looked up for each employee. The two must agree bit for bit over
// random records of every kind, in every period the dated rules tell apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "core/cp737.h"
#include "core/errors.h"
#include "pay/net_rounding.h"
#include "pay/old_scale.h"
#include "pay/payroll_calc.h"
#include "pay/unified_earnings.h"

namespace payroll {
namespace {
using namespace literals;

// The factor 30 / 30 looks redundant, but the product and the quotient are both computed in
// Real48, so a large amount can lose a last bit or overflow on the way. Round2 alone would not
// reproduce that.
Real48 Prorate(const Real48& x) {
  return Round2(x * Real48::FromInt(30) / 30_r);
}

// Both bounds are included. The slot at kWorkingSlot is not covered, which is why Reference
// prorates it separately.
void ProrateEarnings(PayItems& items) {
  for (std::size_t i = item::kFirstEarning; i <= item::kLastEarning; ++i)
    items[i] = Prorate(items[i]);
}

// Adds from the lowest index up, both ends included. With floating-point amounts the order can
// change the last bit, and the comparison is on bits, so it must not be rearranged.
Real48 SumOf(const PayItems& items, std::size_t first, std::size_t last) {
  Real48 sum;
  for (std::size_t i = first; i <= last; ++i) sum += items[i];
  return sum;
}

// Has to run again after any change to a deduction or to the gross, since the total and the net
// are stored and not derived on reading.
void SumDeductions(PayItems& items) {
  items[item::kTotalDeductions] = SumOf(items, item::kFirstDeduction, item::kLastDeduction);
  items[item::kNet] = items[item::kGross] - items[item::kTotalDeductions];
}

// The + 1 is there because kLastDeduction is itself a deduction, while std::fill stops before its
// end. The total and the net are left stale until SumDeductions runs.
void ClearDeductions(PayItems& items) {
  std::fill(items.begin() + item::kFirstDeduction, items.begin() + item::kLastDeduction + 1,
            Real48());
}

// Builds the expected month in one array that serves two scales in turn: the unified earnings are
// computed and set aside, the old-scale earnings take their slots while bases and contributions
// are worked out, and the unified ones are then put back. Deductions, special cases and the
// rounding of the net follow. A stop or run-time error from a step is left to the caller.
SchoolsMonth Reference(const UnifiedScale& scale, const PayRecord& record, PayPeriod period,
                       StaffCategory staff) {
  SchoolsMonth month;
  PayItems& items = month.items;
  const DateDMY ref = period.RefDate();
  const std::string branch = record.Branch();
  const std::string codes = record.SpecialCodes();

  UnifiedEarnings(UnifiedInputsOf(record, branch), scale, ref, EarningSlotsOf(items));
  ProrateEarnings(items);
  items[item::kSubtotal] = SumOf(items, item::kFirstEarning, item::kLastEarning);
  // Copied after the subtotal is stored, so that the restored slots and the subtotal belong
  // together.
  const PayItems unified = items;
  OldScaleEarnings(OldScaleInputsOf(record, branch), staff, ref, EarningSlotsOf(items));
  ProrateEarnings(items);
  items[item::kWorkingSlot] = Prorate(items[item::kWorkingSlot]);
  // Must come before the unified earnings return: the bases and the contributions are computed
  // from the old-scale amounts that occupy the slots at this point.
  month.bases = BasesFromOldScale(EarningSlotsOf(items));
  month.shares = Contributions(ContributionInputsOf(record, codes), month.bases,
                               EarningSlotsOf(items), ContributionRulesFor(ref), items);
  // Puts back just the earning slots. Copying the whole snapshot would wipe out the contributions
  // that have been written to the later items.
  std::copy_n(unified.begin(), kEarningSlots, items.begin());

  // With a subtotal of zero or less, the recorded tax, the new-appointee amounts and the loans are
  // skipped. The contributions already computed stay, so the net can become negative.
  const bool earns = items[item::kSubtotal] > 0_r;
  items[item::kGross] = items[item::kSubtotal] + items[item::kEmployerContributions];
  // The recorded tax is rounded before prorating, and Prorate rounds once more; both steps are
  // kept to match bit for bit.
  items[item::kIncomeTax] = Prorate(earns ? Round2(record.MonthlyTax()) : Real48());
  if (earns) {
    items[item::kMtNewAppointee] = record.MtNewAmount();
    items[item::kTeadyNewAppointee] = record.TeadyNewAmount();
    for (int slot = 0; slot < PayRecord::kLoanCount; ++slot)
      items[item::kLoanItems[slot]] = record.Get(PayRecord::LoanAmountField(slot));
  }
  // The whole gross is booked as unduly paid. That item is itself one of the deductions, so it is
  // set after the clearing, and the net then comes to zero.
  if (record.MonthWithheld() != 0) {
    ClearDeductions(items);
    items[item::kEmployerContributions] = Real48();
    items[item::kGross] = items[item::kSubtotal];
    items[item::kUndulyPaid] = items[item::kGross];
    month.shares = EmployerShares{};
  }
  // Employer contributions remain in the gross and are withheld again through the TEADY item, with
  // the rest as unduly paid: 2132.15 = 39.15 + 2093.00. If the month was withheld as well, the
  // contributions are already zero here and the TEADY item becomes zero too.
  if (codes.find(Cp737Char("α")) != std::string::npos) {
    ClearDeductions(items);
    items[item::kTeady] = items[item::kEmployerContributions];
    items[item::kGross] = items[item::kSubtotal] + items[item::kEmployerContributions];
    items[item::kUndulyPaid] = items[item::kGross] - items[item::kEmployerContributions];
  }
  // NetRounding needs the net with the unrounded tax, hence this first pass. It then shifts the
  // tax so that the net becomes a multiple of 2, for example 1596.09 with tax 123.45 becomes
  // 1596.00 with 123.54, and the sums have to be taken again.
  SumDeductions(items);
  month.taxBeforeRounding = items[item::kIncomeTax];
  items[item::kIncomeTax] = NetRounding(items[item::kNet], items[item::kIncomeTax], 2_r);
  SumDeductions(items);
  items[item::kFirstHalf] = Round2(items[item::kNet] / 2_r);
  // Taken as the remainder, so a net with an odd number of cents is still split without losing
  // one.
  items[item::kSecondHalf] = items[item::kNet] - items[item::kFirstHalf];
  return month;
}

// Amounts as the month files hold them: mostly none or cents, some whole, some between cents,
// some negative, now and then a large one or any bit pattern at all.
Real48 RandomAmount(std::mt19937& random) {
  // Out of 20 kinds, 0 to 7 give zero and 8 to 13 give cents up to 3999.99; the remaining six give
  // one unusual form each.
  const auto kind = static_cast<unsigned>(random() % 20);
  const auto cents = static_cast<std::int64_t>(random() % 400'000);
  Real48 x;
  if (kind < 8) return x;
  if (kind < 14) x = Round2(Real48::FromInt(cents) / 100_r);
  if (kind == 14) x = Real48::FromInt(cents / 100);
  if (kind == 15) x = Real48::FromInt(cents) / 1000_r;
  // An odd number over 200 falls exactly halfway between two cents, such as 0.005 or 0.015, where
  // a difference in rounding is most likely to show.
  if (kind == 16) x = Real48::FromInt(2 * cents + 1) / 200_r;
  if (kind == 17) x = Real48::FromInt(cents) * 77777_r;
  if (kind == 18) x = Real48::FromInt(cents) / 3_r;
  if (kind == 19) {
    Real48::Bytes b;
    // Fills all bytes at random, after which the first is drawn again: usually from 100 to 179,
    // and one time in four from the full range 1 to 255.
    for (std::uint8_t& byte : b) byte = static_cast<std::uint8_t>(random());
    // Now and then one so large that the month ends in a run-time error.
    b[0] = static_cast<std::uint8_t>(random() % 4 == 0 ? 1 + random() % 255 : 100 + random() % 80);
    x = Real48::FromBytes(b);
  }
  return random() % 8 == 0 ? -x : x;
}

PayRecord RandomRecord(std::mt19937& random) {
  // Malformed codes are mixed in on purpose, so that both computations also have to agree on how
  // they stop.
  static const std::array<std::string, 16> kBranches = {
      "ΠΕ70"_cp, "ΠΕ08"_cp,  "ΠΕ12/5"_cp, "ΠΕ14"_cp, "ΠΕ0"_cp,    "ΠΕ"_cp,   "ΤΕ01/6"_cp, "ΤΕ0"_cp,
      "ΔΕ1"_cp,  "ΔΕ1/4"_cp, "ΔΕ02"_cp,   "ΥΕ16"_cp, "ΥΕ16/6"_cp, " ΠΕ3"_cp, "ΠΕ 7 "_cp,  "ΧΕ1"_cp};
  static const std::array<char, 7> kGrades = {Cp737Char("Σ"), Cp737Char("Ε"), Cp737Char("Δ"),
                                              Cp737Char("Γ"), Cp737Char("Β"), Cp737Char("Α"),
                                              Cp737Char("Ζ")};
  static const std::array<std::string, 5> kCodes = {"", "α"_cp, "Τ"_cp, "ΤΑα"_cp, "Α"_cp};
  // Draws from 0 up to below - 1, so byte(2) is a flag and byte(255) can reach 254.
  const auto byte = [&](unsigned below) { return static_cast<std::uint8_t>(random() % below); };
  PayRecord r;
  r.Set(PayRecord::kBranch, kBranches[random() % kBranches.size()]);
  // Ζ, the last entry, is a grade the calculation refuses. It is picked about once in 40 records,
  // because a stop hides everything that would have been computed after it.
  r.Set(PayRecord::kGrade, kGrades[random() % 40 == 0 ? 6 : random() % 6]);
  r.Set(PayRecord::kStep, byte(10));
  r.Set(PayRecord::kOldStep, random() % 30 == 0 ? byte(255) : byte(22));
  r.Set(PayRecord::kChildren, random() % 30 == 0 ? byte(255) : byte(7));
  r.Set(PayRecord::kInsuranceCategory, byte(16));
  for (const ByteField f : {PayRecord::kMtpyFull, PayRecord::kNewlyInsured, PayRecord::kTeadyMember,
                            PayRecord::kTeadyBuyBack})
    r.Set(f, byte(2));
  r.Set(PayRecord::kMonthWithheld, static_cast<std::uint8_t>(random() % 20 == 0));
  r.Set(PayRecord::kSpecialCodes, kCodes[random() % 12 < 8 ? 0 : random() % kCodes.size()]);
  // The order of this list fixes which random numbers each field receives; moving or adding a
  // field changes the records that follow.
  for (const RealField f :
       {PayRecord::kFamilyAllowanceOld, PayRecord::kReductionDifference, PayRecord::kItem2Amount,
        PayRecord::kPositionAllowanceOld, PayRecord::kItem6AmountOld, PayRecord::kItem8Amount,
        PayRecord::kBorderAllowanceOld, PayRecord::kMonthlyTax, PayRecord::kMtNewAmount,
        PayRecord::kTeadyNewAmount, PayRecord::kTsmedePension, PayRecord::kItem9Amount,
        PayRecord::kAlimony, PayRecord::kSeizure, PayRecord::kItem6Amount,
        PayRecord::kBorderAllowance, PayRecord::kPositionAllowance, PayRecord::kPersonalDifference})
    r.Set(f, RandomAmount(random));
  if (random() % 10 == 0) r.Set(PayRecord::kTsmedePension, 5_r);
  for (int slot = 0; slot < PayRecord::kLoanCount; ++slot)
    r.Set(PayRecord::LoanAmountField(slot), RandomAmount(random));
  return r;
}

// The month, or the stop or run-time error code the computation ended with.
template <class Compute>
std::string Outcome(Compute compute) {
  // Turns a result into text that can be compared as a whole. Raw bytes are used so that two
  // amounts printing alike but differing in the last bit count as different, and the two kinds of
  // error carry different prefixes so that equal code numbers are not confused.
  try {
    const SchoolsMonth month = compute();
    std::string bytes;
    const auto add = [&](const Real48& x) {
      for (const std::uint8_t b : x.ToBytes()) bytes += static_cast<char>(b);
    };
    for (const Real48& x : month.items) add(x);
    // These values are listed by hand. A field added to the bases or the shares is not compared
    // until it is added here.
    for (const Real48& x :
         {month.bases.oldBasic, month.bases.oldTotal, month.bases.pensionBase,
          month.bases.totalPensionBase, month.shares.employerTeadyShare,
          month.shares.employerShare24, month.shares.employerShare25, month.shares.employerShare28,
          month.shares.employerShare29, month.taxBeforeRounding})
      add(x);
    return bytes;
  } catch (const StopProgram& stop) {
    return "stop " + std::to_string(stop.Code());
  } catch (const RunError& error) {
    return "run error " + std::to_string(error.Code());
  }
}

// The months where a dated rule changes, and the months either side.
constexpr std::array<PayPeriod, 20> kPeriods = {{
    {12, 2003}, {1, 2004},  {6, 2004},  {7, 2004},  {1, 2006},  {6, 2007},  {7, 2007},
    {1, 2008},  {9, 2008},  {10, 2008}, {12, 2009}, {1, 2010},  {4, 2010},  {5, 2010},
    {6, 2010},  {10, 2011}, {11, 2011}, {11, 2012}, {11, 2013}, {12, 2024},
}};

TEST(PayrollCalcReference, EveryPeriodAndStaffBitForBit) {
  const UnifiedScale scale = BuildUnifiedScale();
  const PayrollCalc calc(scale);
  // Rules are prepared once per period and staff category and reused for all records, while
  // Reference looks them up again each time.
  std::vector<PayrollCalc::Rules> rules;
  for (const PayPeriod period : kPeriods)
    for (const StaffCategory staff : {StaffCategory::kTeaching, StaffCategory::kAdministrative})
      rules.push_back(PayrollCalc::RulesFor(period, staff));
  // A fixed seed makes a failure repeatable. The standard defines this generator's output exactly,
  // and the helpers reduce it with % instead of library distributions, whose results may differ
  // between platforms.
  std::mt19937 random(2024);
  for (int i = 0; i < 3000; ++i) {
    const PayRecord record = RandomRecord(random);
    // Moves in step with the two loops below, which must keep the order in which the rules were
    // stored. It advances once per comparison, even when Compute throws, because the argument is
    // evaluated before the call.
    auto periodRules = rules.begin();
    for (const PayPeriod period : kPeriods)
      for (const StaffCategory staff : {StaffCategory::kTeaching, StaffCategory::kAdministrative})
        ASSERT_EQ(Outcome([&] { return calc.Compute(record, *periodRules++); }),
                  Outcome([&] { return Reference(scale, record, period, staff); }))
            << "record " << i << ", " << period.month << "/" << period.year;
  }
}

}  // namespace
}  // namespace payroll
