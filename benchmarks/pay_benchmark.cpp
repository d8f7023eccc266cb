// One employee's month, over a spread of records that takes every branch of the computation:
// all four categories and six grades, old steps past the limits, every insurance category,
// the flags, children, personal differences, TSMEDE amounts, loans and the special codes.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "data/records.h"
#include "pay/payroll_calc.h"
#include "pay/unified_scale.h"

namespace payroll {
namespace {
using namespace literals;

// Builds the records from the index alone, without random numbers, so every run measures the same
// work. Each field cycles with a period of its own: record 10 gets branch 2, grade 4, step 1 and
// old step 10. Periods that share a factor limit the pairs: 8 branches and 6 grades repeat
// together after 24 records, so 24 of the 48 pairs occur.
std::vector<PayRecord> VariedRecords() {
  const std::array<std::string, 8> branches = {"ΠΕ70"_cp, "ΠΕ08/5"_cp, "ΥΕ16"_cp,   "ΔΕ1"_cp,
                                               "ΔΕ02"_cp, "ΤΕ0"_cp,    "ΤΕ01/6"_cp, "ΠΕ"_cp};
  const std::array<char, 6> grades = {Cp737Char("Σ"), Cp737Char("Ε"), Cp737Char("Δ"),
                                      Cp737Char("Γ"), Cp737Char("Β"), Cp737Char("Α")};
  const std::array<std::string, 4> codes = {"", "Τ"_cp, "α"_cp, "ΒΓ"_cp};
  const std::array<Real48, 5> differences = {0_r, -150_r, -80_r, 120.50_r, -20_r};
  std::vector<PayRecord> records;
  for (int i = 0; i < 240; ++i) {
    PayRecord r;
    r.Set(PayRecord::kSerialNo, static_cast<std::uint16_t>(i + 1));
    r.Set(PayRecord::kBranch, branches[i % branches.size()]);
    r.Set(PayRecord::kGrade, grades[i % grades.size()]);
    r.Set(PayRecord::kStep, static_cast<std::uint8_t>(i % 9));
    r.Set(PayRecord::kOldStep, static_cast<std::uint8_t>(i % 20));
    r.Set(PayRecord::kChildren, static_cast<std::uint8_t>(i % 7));
    r.Set(PayRecord::kInsuranceCategory, static_cast<std::uint8_t>(i % 15));
    r.Set(PayRecord::kMtpyFull, static_cast<std::uint8_t>(i % 2));
    // Four records in five are members. The differences also cycle by five, so the non-members are
    // exactly the records with a zero difference.
    r.Set(PayRecord::kTeadyMember, static_cast<std::uint8_t>(i % 5 != 0));
    r.Set(PayRecord::kNewlyInsured, static_cast<std::uint8_t>(i % 11 == 0));
    r.Set(PayRecord::kTeadyBuyBack, static_cast<std::uint8_t>(i % 3 == 0));
    r.Set(PayRecord::kMonthWithheld, static_cast<std::uint8_t>(i % 37 == 0));
    r.Set(PayRecord::kSpecialCodes, codes[i % 29 == 0 ? 2 : i % 3]);
    r.Set(PayRecord::kPersonalDifference, differences[i % differences.size()]);
    // Every fourth record gets the fixed amount 5, the others their index, which starts over at
    // 200: record 201 gets 1.
    r.Set(PayRecord::kTsmedePension, i % 4 == 0 ? 5_r : Real48::FromInt(i % 200));
    // Runs from 50.37 to 289.37, so the amount always has cents.
    r.Set(PayRecord::kMonthlyTax, Real48::FromInt(50 + i) + 0.37_r);
    r.Set(PayRecord::kPositionAllowanceOld, Real48::FromInt(std::int64_t{i % 3} * 40));
    r.Set(PayRecord::kBorderAllowance, Real48::FromInt(std::int64_t{i % 4} * 25));
    r.Set(PayRecord::kAlimony, Real48::FromInt(std::int64_t{i % 6} * 10));
    // One loan per record, its slot moving on with the index so that each slot is used in turn;
    // the amounts run from 30 to 46.
    r.SetLoan(i % PayRecord::kLoanCount, {Real48::FromInt(30 + i % 17), {1, 1, 2015}, "L"});
    records.push_back(r);
  }
  return records;
}

// The scale, the records and the rules are made once before the loop, so the time is that of
// Compute and the step to the next record.
void BM_ComputePerEmployee(benchmark::State& state) {
  const UnifiedScale scale = BuildUnifiedScale();
  const std::vector<PayRecord> records = VariedRecords();
  const PayrollCalc calc(scale);
  const PayrollCalc::Rules rules = PayrollCalc::RulesFor({11, 2013}, StaffCategory::kTeaching);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(calc.Compute(records[next], rules));
    // Wraps by comparison, which spares the timed loop a division: after record 239 comes record
    // 0.
    next = next + 1 == records.size() ? 0 : next + 1;
  }
  // One employee per iteration, so the reported rate is employees per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputePerEmployee);

}  // namespace
}  // namespace payroll
