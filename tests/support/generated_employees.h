// Month-file records of generated units, for the benchmarks and the tests of large units.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "core/cp737.h"
#include "core/real48.h"
#include "data/records.h"

namespace payroll {

// An employee of a random category, grade and step the scales know, with children, allowances,
// a loan and the tax entered for the month; the same generator state gives the same employee.
inline PayRecord GeneratedEmployee(std::uint16_t serialNo, std::mt19937& random) {
  using namespace literals;
  static const std::string kBranches[] = {"ΠΕ70"_cp, "ΠΕ02"_cp, "ΤΕ01"_cp, "ΔΕ01"_cp, "ΥΕ01"_cp};
  static const char kGrades[] = {Cp737Char("Α"), Cp737Char("Β"), Cp737Char("Γ"), Cp737Char("Δ"),
                                 Cp737Char("Ε")};
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  PayRecord r;
  r.Set(PayRecord::kSerialNo, serialNo);
  r.Set(PayRecord::kSurname, "ΕΡΓΑΖΟΜΕΝΟΣ"_cp + std::to_string(serialNo));
  r.Set(PayRecord::kFirstName, "ΟΝΟΜΑ"_cp);
  r.Set(PayRecord::kBranch, kBranches[pick(5)]);
  r.Set(PayRecord::kGrade, kGrades[pick(5)]);
  r.Set(PayRecord::kStep, static_cast<std::uint8_t>(pick(9)));
  r.Set(PayRecord::kOldStep, static_cast<std::uint8_t>(1 + pick(18)));
  r.Set(PayRecord::kChildren, static_cast<std::uint8_t>(pick(5)));
  r.Set(PayRecord::kInsuranceCategory, static_cast<std::uint8_t>(pick(4)));
  r.Set(PayRecord::kMtpyFull, static_cast<std::uint8_t>(pick(2)));
  r.Set(PayRecord::kTeadyMember, 1);
  r.Set(PayRecord::kMonthlyTax, Real48::FromInt(50 + pick(200)) + 0.45_r);
  r.Set(PayRecord::LoanAmountField(3), Real48::FromInt(static_cast<std::int64_t>(pick(3)) * 40));
  return r;
}

}  // namespace payroll
