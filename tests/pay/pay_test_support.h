#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "core/cp737.h"
#include "core/date_types.h"
#include "core/real48.h"
#include "data/records.h"

namespace payroll::test {
using namespace literals;

// An amount as cents text, "-0.50" or "2023.00": what the printed forms show.
inline std::string Cents(const Real48& x) {
  return x.ToFixed(2);
}

inline DateDMY RefOf(int month, int year) {
  return PayPeriod{month, year}.RefDate();
}

// The worked employee: ΠΕ70, grade Β, unified step 3, old step 10, two children, insurance
// category 0, MTPY and TEADY member flags set, income tax 123.45, everything else 0.
inline PayRecord WorkedEmployee() {
  PayRecord r;
  r.Set(PayRecord::kSerialNo, 1);
  r.Set(PayRecord::kBranch, "ΠΕ70"_cp);
  r.Set(PayRecord::kGrade, Cp737Char("Β"));
  r.Set(PayRecord::kStep, 3);
  r.Set(PayRecord::kOldStep, 10);
  r.Set(PayRecord::kChildren, 2);
  r.Set(PayRecord::kInsuranceCategory, 0);
  r.Set(PayRecord::kMtpyFull, 1);
  r.Set(PayRecord::kTeadyMember, 1);
  r.Set(PayRecord::kMonthlyTax, 123.45_r);
  return r;
}

// The worked employee's month of November 2013: its non-zero items as cents.
inline const std::map<std::size_t, std::string>& WorkedEmployeeItems() {
  static const std::map<std::size_t, std::string> items = {
      {0, "2023.00"},  {1, "70.00"},    {11, "2093.00"}, {13, "39.15"},
      {14, "2132.15"}, {15, "123.54"},  {16, "53.37"},   {17, "62.06"},
      {19, "85.76"},   {22, "73.13"},   {23, "96.43"},   {36, "41.86"},
      {41, "536.15"},  {42, "1596.00"}, {43, "798.00"},  {44, "798.00"},
  };
  return items;
}

}  // namespace payroll::test
