#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "core/real48.h"

namespace payroll {

// Items 0-12 have the same meaning in every edition's item list: the earnings 0-10, the
// subtotal 11 and the working slot 12 of the old-scale pass. The earnings passes write them.
inline constexpr std::size_t kEarningSlots = 13;
using EarningSlots = std::span<Real48, kEarningSlots>;
using ConstEarningSlots = std::span<const Real48, kEarningSlots>;

// The earning slots at the start of an edition's item array.
template <std::size_t N>
EarningSlots EarningSlotsOf(std::array<Real48, N>& items) {
  static_assert(N > kEarningSlots);
  return std::span(items).template first<kEarningSlots>();
}

namespace item {
inline constexpr std::size_t kBasicSalary = 0;
inline constexpr std::size_t kFamilyAllowance = 1;
inline constexpr std::size_t kItem2 = 2;
inline constexpr std::size_t kReductionDifference = 3;
inline constexpr std::size_t kFestiveAllowance = 4;
inline constexpr std::size_t kBorderAllowance = 5;
inline constexpr std::size_t kItem6 = 6;
inline constexpr std::size_t kPositionAllowance = 7;
inline constexpr std::size_t kItem8 = 8;
inline constexpr std::size_t kItem9 = 9;
inline constexpr std::size_t kTargetsIncentive = 10;
inline constexpr std::size_t kSubtotal = 11;
inline constexpr std::size_t kWorkingSlot = 12;
inline constexpr std::size_t kEmployerContributions = 13;
inline constexpr std::size_t kGross = 14;
inline constexpr std::size_t kIncomeTax = 15;
inline constexpr std::size_t kHealthCare = 16;
inline constexpr std::size_t kMtpy = 17;
inline constexpr std::size_t kMtNewAppointee = 18;
inline constexpr std::size_t kTeady = 19;
inline constexpr std::size_t kTeadyNewAppointee = 20;
inline constexpr std::size_t kTeadyBuyBack = 21;
inline constexpr std::size_t kProvidentFund = 22;
inline constexpr std::size_t kPension = 23;
inline constexpr std::size_t kItem24 = 24;
inline constexpr std::size_t kTsmedePension = 25;
inline constexpr std::size_t kTsmedeSpecial = 26;
inline constexpr std::size_t kTsmedeLumpSum = 27;
inline constexpr std::size_t kTsmedeKyt = 28;
inline constexpr std::size_t kTsmedeSupplementary = 29;
inline constexpr std::size_t kConsumerLoans = 30;
inline constexpr std::size_t kSuccessiveInsurance = 31;
inline constexpr std::size_t kPostalSavingsBank = 32;
inline constexpr std::size_t kDepositsAndLoans = 33;
inline constexpr std::size_t kTeadyLoan = 34;
inline constexpr std::size_t kMtpyLoan = 35;
inline constexpr std::size_t kSolidarity = 36;
inline constexpr std::size_t kOddy = 37;
inline constexpr std::size_t kUnionDues = 38;
inline constexpr std::size_t kUndulyPaid = 39;
inline constexpr std::size_t kStrike = 40;
inline constexpr std::size_t kTotalDeductions = 41;
inline constexpr std::size_t kNet = 42;
inline constexpr std::size_t kFirstHalf = 43;
inline constexpr std::size_t kSecondHalf = 44;

inline constexpr std::size_t kFirstEarning = 0;
inline constexpr std::size_t kLastEarning = 10;
inline constexpr std::size_t kFirstDeduction = 15;
inline constexpr std::size_t kLastDeduction = 40;

// The items that loan slots 0-7 of the record become, in slot order.
inline constexpr std::array<std::size_t, 8> kLoanItems = {
    kUndulyPaid,
    kConsumerLoans,
    kSuccessiveInsurance,
    kPostalSavingsBank,
    kDepositsAndLoans,
    kTeadyLoan,
    kMtpyLoan,
    kOddy,
};
}  // namespace item

// One employee's month: the amounts of the pay items, indexed as in namespace item.
using PayItems = std::array<Real48, item::kSecondHalf + 1>;

}  // namespace payroll
