#pragma once

#include <initializer_list>

#include "core/real48.h"

namespace payroll {

// "x × p %", read as (x × p) ÷ 100.
constexpr Real48 Percent(const Real48& x, const Real48& rate) {
  using namespace literals;
  return x * rate / 100_r;
}

// x × 1 %: the product x × 1 is x itself, exactly, so the division alone gives the same.
constexpr Real48 OnePercent(const Real48& x) {
  using namespace literals;
  return x / 100_r;
}

// Whether an insurance category is one of a list.
constexpr bool IsOneOf(int category, std::initializer_list<int> categories) {
  for (const int c : categories)
    if (c == category) return true;
  return false;
}

// Insurance category groups: A the civil-service funds on the old basic salary, B category 2 on
// the whole old total, C the engineers' fund categories; 14 and above is none of them.
enum class InsuranceGroup { kA, kB, kC, kOther };

constexpr InsuranceGroup GroupOf(int category) {
  if (IsOneOf(category, {0, 1, 3, 5, 7, 9, 12, 13})) return InsuranceGroup::kA;
  if (category == 2) return InsuranceGroup::kB;
  if (IsOneOf(category, {4, 6, 8, 10, 11})) return InsuranceGroup::kC;
  return InsuranceGroup::kOther;
}

}  // namespace payroll
