#pragma once

#include <array>
#include <cstddef>

#include "core/real48.h"
#include "pay/pay_items.h"

namespace payroll {

namespace substitute_item {
inline constexpr std::size_t kIkaEmployerShare = 13;
inline constexpr std::size_t kEmployerShares = 14;
inline constexpr std::size_t kGross = 15;
inline constexpr std::size_t kIncomeTax = 16;
inline constexpr std::size_t kTeach = 18;
inline constexpr std::size_t kTsmedePension = 20;
inline constexpr std::size_t kTsmedeSpecial = 21;
inline constexpr std::size_t kOaed = 22;
inline constexpr std::size_t kTsmedeLumpSum = 23;
inline constexpr std::size_t kTsmedeKyt = 24;
inline constexpr std::size_t kTsmedeSupplementary = 25;
inline constexpr std::size_t kUndulyPaid = 26;
inline constexpr std::size_t kStrike = 27;
inline constexpr std::size_t kPostalSavingsBank = 28;
inline constexpr std::size_t kDepositsAndLoans = 29;
inline constexpr std::size_t kTotalDeductions = 31;
inline constexpr std::size_t kNet = 32;
inline constexpr std::size_t kIkaEmployer = 33;
inline constexpr std::size_t kIkaInsured = 34;
inline constexpr std::size_t kIkaTotal = 35;
inline constexpr std::size_t kToBeneficiary = 36;
inline constexpr std::size_t kFirstHalf = 37;
inline constexpr std::size_t kSecondHalf = 38;

inline constexpr std::size_t kFirstDeduction = 16;
inline constexpr std::size_t kLastDeduction = 30;
}  // namespace substitute_item

// One substitute's month: the amounts of the pay items, indexed as in namespace
// substitute_item. Items 0-12 mean what they mean in the schools edition (earnings, subtotal,
// working slot).
using SubstituteItems = std::array<Real48, substitute_item::kSecondHalf + 1>;

}  // namespace payroll
