// Cost of one Real48 operation on typical amounts and rates, and of turning UTF-8 text into
// code page 737.

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

#include "core/cp737.h"
#include "core/real48.h"

namespace payroll {
namespace {
using namespace literals;

// Amounts, rates and factors of the kind the pay computation combines; cycling through them
// keeps the branch predictor from learning one case.
constexpr std::array<Real48, 8> kOperands = {
    1596.09_r, 0.0424_r, -140.8_r, 12_r, 0.5_r, 2.55_r, 31234.57_r, 0.015_r,
};

template <class Operation>
void RunBinary(benchmark::State& state, Operation operation) {
  std::size_t i = 0;
  for (auto _ : state) {
    const Real48& a = kOperands[i % kOperands.size()];
    const Real48& b = kOperands[(i + 3) % kOperands.size()];
    benchmark::DoNotOptimize(operation(a, b));
    ++i;
  }
}

void BM_Real48Add(benchmark::State& state) {
  RunBinary(state, [](const Real48& a, const Real48& b) { return a + b; });
}
BENCHMARK(BM_Real48Add);

void BM_Real48Subtract(benchmark::State& state) {
  RunBinary(state, [](const Real48& a, const Real48& b) { return a - b; });
}
BENCHMARK(BM_Real48Subtract);

void BM_Real48Multiply(benchmark::State& state) {
  RunBinary(state, [](const Real48& a, const Real48& b) { return a * b; });
}
BENCHMARK(BM_Real48Multiply);

void BM_Real48Divide(benchmark::State& state) {
  RunBinary(state, [](const Real48& a, const Real48& b) { return a / b; });
}
BENCHMARK(BM_Real48Divide);

// Unrounded results of the kind that Round2 receives: products of amounts and rates.
constexpr std::array<Real48, 8> kUnrounded = {
    1596.09_r * 0.0424_r, -140.8_r * 2.55_r / 100_r, 31234.57_r * 0.015_r, 12_r / 7_r, 0.125_r,
    -(2.675_r),           1596.09_r / 3_r,           0.004_r * 0.5_r,
};

template <class Rounding>
void RunRounding(benchmark::State& state, Rounding rounding) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rounding(kUnrounded[i % kUnrounded.size()]));
    ++i;
  }
}

void BM_Round2(benchmark::State& state) {
  RunRounding(state, [](const Real48& x) { return Round2(x); });
}
BENCHMARK(BM_Round2);

void BM_RoundInt(benchmark::State& state) {
  RunRounding(state, [](const Real48& x) { return RoundInt(x); });
}
BENCHMARK(BM_RoundInt);

void BM_Real48Compare(benchmark::State& state) {
  RunBinary(state, [](const Real48& a, const Real48& b) { return a < b; });
}
BENCHMARK(BM_Real48Compare);

// Most items of a pay month are zero: a sum over them as the pay computation takes it.
void BM_Real48SumOfMostlyZeroItems(benchmark::State& state) {
  std::array<Real48, 45> items{};
  for (std::size_t k = 0; k < items.size(); k += 5) items[k] = kOperands[k % kOperands.size()];
  for (auto _ : state) {
    Real48 sum;
    for (const Real48& item : items) sum += item;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_Real48SumOfMostlyZeroItems);

// Amounts as a record holds them, decoded.
void BM_Real48FromBytes(benchmark::State& state) {
  std::array<Real48::Bytes, kOperands.size()> bytes;
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = kOperands[k].ToBytes();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Real48::FromBytes(bytes[i % bytes.size()]));
    ++i;
  }
}
BENCHMARK(BM_Real48FromBytes);

// A line of a statement as the host gives it: Greek letters, box drawing, digits, blanks and a
// character that the code page lacks.
void BM_FromUtf8(benchmark::State& state) {
  const std::string line = "║ ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ   ΠΕ70 Β3 │ 1.596,09 │ μείωση 2,55% ░▒▓ € ║";
  for (auto _ : state) benchmark::DoNotOptimize(cp737::FromUtf8(line));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_FromUtf8);

}  // namespace
}  // namespace payroll
