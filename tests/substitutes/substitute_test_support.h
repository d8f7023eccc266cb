#pragma once

#include <string>

#include "core/cp737.h"
#include "core/real48.h"
#include "data/records.h"

namespace payroll::test {
using namespace literals;

// An amount as cents text, "-0.50" or "2023.00".
inline std::string Cents(const Real48& x) {
  return x.ToFixed(2);
}

// The worked substitute: ΠΕ70, grade Β, unified step 3, old step 10, two children, insurance
// category 0, insured with IKA on package 101 at the full rate, income tax 123.45, service from
// 1/9/2013 to 30/6/2014, everything else 0.
inline SubstitutePayRecord WorkedSubstitute() {
  using R = SubstitutePayRecord;
  R r;
  r.Set(R::kSerialNo, 1);
  r.Set(R::kBranch, "ΠΕ70"_cp);
  r.Set(R::kGrade, Cp737Char("Β"));
  r.Set(R::kStep, 3);
  r.Set(R::kOldStep, 10);
  r.Set(R::kChildren, 2);
  r.Set(R::kInsuranceCategory, 0);
  r.Set(R::kIkaInsured, 1);
  r.Set(R::kIkaPackage, 101);
  r.Set(R::kMonthlyTax, 123.45_r);
  r.Set(R::kServiceStart, {1, 9, 2013});
  r.Set(R::kServiceEnd, {30, 6, 2014});
  return r;
}

}  // namespace payroll::test
