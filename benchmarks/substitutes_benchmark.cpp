// One substitute's month, over a spread of records that takes every branch of the computation:
// service periods inside, across and outside the pay month (day 31 among them), every IKA
// package and an unlisted one, the reduced rate, every insurance category, part-time hours,
// the flags, children, personal differences, TSMEDE amounts and the record's loans.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "data/records.h"
#include "pay/unified_scale.h"
#include "substitutes/substitute_calc.h"

namespace payroll {
namespace {
using namespace literals;
using R = SubstitutePayRecord;

// Each field cycles through its values by the record's index, so the set is the same on every run.
// Fields whose periods share a factor move together: branch and grade both repeat every 6 records
// and always form the same pairs. Changing an array's length changes which combinations occur.
std::vector<R> VariedRecords() {
  const std::array<std::string, 6> branches = {"ΠΕ70"_cp, "ΠΕ08/5"_cp, "ΥΕ16"_cp,
                                               "ΔΕ1"_cp,  "ΤΕ01/6"_cp, "ΠΕ"_cp};
  const std::array<char, 6> grades = {Cp737Char("Σ"), Cp737Char("Ε"), Cp737Char("Δ"),
                                      Cp737Char("Γ"), Cp737Char("Β"), Cp737Char("Α")};
  const std::array<std::uint16_t, 12> packages = {101, 103, 105, 123,   129,   131,
                                                  154, 511, 518, 50106, 50107, 999};
  const std::array<DateDMY, 4> starts = {
      {{1, 9, 2013}, {16, 11, 2013}, {31, 10, 2013}, {1, 12, 2013}}};
  const std::array<DateDMY, 4> ends = {
      {{30, 6, 2014}, {15, 11, 2013}, {31, 10, 2013}, {31, 12, 2013}}};
  const std::array<Real48, 4> hours = {0_r, 5_r, 7.5_r, 3.25_r};
  std::vector<R> records;
  for (int i = 0; i < 240; ++i) {
    R r;
    r.Set(R::kSerialNo, static_cast<std::uint16_t>(i + 1));
    r.Set(R::kServiceStart, starts[i % starts.size()]);
    // Moves on once every 4 records while the start moves on each one, so 16 records in a row meet
    // all 16 pairs. Some ranges are reversed: record 5 starts on 16/11/2013 and ends on
    // 15/11/2013.
    r.Set(R::kServiceEnd, ends[i / 4 % ends.size()]);
    r.Set(R::kBranch, branches[i % branches.size()]);
    r.Set(R::kGrade, grades[i % grades.size()]);
    r.Set(R::kStep, static_cast<std::uint8_t>(i % 9));
    r.Set(R::kOldStep, static_cast<std::uint8_t>(i % 20));
    r.Set(R::kChildren, static_cast<std::uint8_t>(i % 7));
    r.Set(R::kInsuranceCategory, static_cast<std::uint8_t>(i % 15));
    r.Set(R::kIkaPackage, packages[i % packages.size()]);
    // Zero for the same records that have no children, since both follow i % 7.
    r.Set(R::kIkaInsured, static_cast<std::uint8_t>(i % 7 != 0));
    // Packages repeat every 12 records, so only those at positions 0, 3, 6 and 9 (101, 123, 154,
    // 50106) meet the reduced rate.
    r.Set(R::kIkaReducedRate, static_cast<std::uint8_t>(i % 3 == 0));
    r.Set(R::kNewlyInsured, static_cast<std::uint8_t>(i % 11 == 0));
    r.Set(R::kMonthWithheld, static_cast<std::uint8_t>(i % 37 == 0));
    r.Set(R::kSpecialCode, i % 5 == 0 ? Cp737Char("Τ") : ' ');
    r.Set(R::kDailyHours, hours[i % hours.size()]);
    // Gives -150, -90, -30, 30 and 90: both signs, never zero.
    r.Set(R::kPersonalDifference, Real48::FromInt(i % 5 * 60 - 150));
    // Never zero: an index divisible by 200 is also divisible by 4 and takes the 5.
    r.Set(R::kTsmedePension, i % 4 == 0 ? 5_r : Real48::FromInt(i % 200));
    r.Set(R::kMonthlyTax, Real48::FromInt(50 + i) + 0.37_r);
    r.Set(R::kBorderAllowance, Real48::FromInt(std::int64_t{i % 4} * 25));
    r.Set(R::kItem28Amount, Real48::FromInt(std::int64_t{i % 6} * 10));
    r.Set(R::kItem18AmountA, Real48::FromInt(std::int64_t{i % 3} * 15));
    records.push_back(r);
  }
  return records;
}

void BM_ComputePerSubstitute(benchmark::State& state) {
  const UnifiedScale scale = BuildUnifiedScale();
  const std::vector<R> records = VariedRecords();
  // The scale is declared before the calculator and so outlives it.
  const SubstituteCalc calc(scale);
  std::size_t next = 0;
  for (auto _ : state) {
    // The record count is even, so a record gets the same category on every pass: even indexes are
    // teaching, odd ones administrative.
    const auto staff = next % 2 == 0 ? StaffCategory::kTeaching : StaffCategory::kAdministrative;
    // RulesFor is called inside the loop, so its cost is part of the measured time; DoNotOptimize
    // keeps the unused result from being optimized away.
    benchmark::DoNotOptimize(
        calc.Compute(records[next], SubstituteCalc::RulesFor({11, 2013}, staff)));
    next = next + 1 == records.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputePerSubstitute);

}  // namespace
}  // namespace payroll
