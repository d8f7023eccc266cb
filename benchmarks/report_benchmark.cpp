// The statement of a unit of 30,000 employees: reading the month file twice, ordering, computing
// every month and writing the print file. Peak memory is the process's maximum resident set.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "data/record_file.h"
#include "data/records.h"
#include "editions/schools_edition.h"
#include "report/edition.h"
#include "report/printer_profile.h"
#include "report/tax_statement.h"
#include "report/unit_statement.h"
#include "tests/support/generated_employees.h"

namespace payroll {
namespace {

using namespace literals;

// Serial numbers run from 1 to this count in 16-bit fields, so it must stay at or below 65535.
constexpr int kEmployees = 30000;

// A data tree in a temporary directory holding the month file "BENCH.eap", PRINTS and ..\xml.
class BenchmarkTree {
 public:
  BenchmarkTree() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string;
    // afterwards it holds the directory's real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "payroll-bench-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    std::filesystem::create_directories(root_ / "data" / "PRINTS");
    std::filesystem::create_directories(root_ / "xml");
    WriteMonthFile(root_ / "data" / "BENCH.eap");
    // Comes last because the benchmark opens "BENCH.eap" and "PRINTS/BENCH.for" by names relative
    // to this directory.
    std::filesystem::current_path(root_ / "data");
  }
  // Steps out of the tree before deleting it, so the process is not left in a removed working
  // directory. The error_code overloads keep a failed cleanup from throwing out of the destructor.
  ~BenchmarkTree() {
    std::error_code ignored;
    std::filesystem::current_path(root_.parent_path(), ignored);
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  static void WriteMonthFile(const std::filesystem::path& file) {
    std::vector<std::uint16_t> serials(kEmployees);
    std::iota(serials.begin(), serials.end(), std::uint16_t{1});
    // The fixed seed repeats the same file from run to run. One generator serves the shuffle and
    // then the records, so an extra draw anywhere changes every record after it.
    std::mt19937 random(30000);
    std::ranges::shuffle(serials, random);
    std::ofstream out(file, std::ios::binary);
    for (const std::uint16_t serial : serials) {
      const PayRecord record = GeneratedEmployee(serial, random);
      out.write(reinterpret_cast<const char*>(record.Raw().data()), PayRecord::kSize);
    }
  }

  std::filesystem::path root_;
};

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // A high-water mark in kilobytes on Linux: it never falls, so it also covers the setup and
  // whatever ran earlier in the process.
  return usage.ru_maxrss;
}

void BM_TaxStatementOfALargeUnit(benchmark::State& state) {
  // Declared first and so destroyed last: the working directory stays valid for everything below.
  const BenchmarkTree tree;
  const Edition& edition = kSchoolsEdition;
  UnitEntry unit;
  unit.Set(UnitEntry::kUnitCode, "BENCH");
  unit.Set(UnitEntry::kUnitName, "ΜΕΓΑΛΟ ΣΧΟΛΕΙΟ"_cp);
  const PrinterProfile profile = BuildProfile(kDefaultPrinterType);
  ComputePool pool(ComputePool::HelpersBesideTheRun());
  const std::unique_ptr<const PeriodRules> rules =
      edition.payComputation.RulesFor({11, 2013}, StaffCategory::kTeaching);
  for (auto _ : state) {
    // Constructing the statement and opening the file are timed along with the writing; rules,
    // profile and pool are built once, before the loop.
    TaxStatement statement({edition, unit, *rules, {}, {}, pool}, profile);
    WriteStatement(statement, RecordFile::Open("BENCH.eap", edition.recordSize));
  }
  state.SetItemsProcessed(state.iterations() * kEmployees);
  // Seconds per employee, shown with the benchmark's time unit prefix (us).
  state.counters["per_employee"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kEmployees,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Reads the file the last iteration left, so it has to follow the loop.
  state.counters["print_file_bytes"] =
      static_cast<double>(std::filesystem::file_size("PRINTS/BENCH.for"));
  state.counters["peak_rss_MB"] = static_cast<double>(PeakResidentKilobytes()) / 1024.0;
}

// Wall time also becomes the base of the per_employee rate: 600 ms an iteration over 30000
// employees shows as 20 us.
BENCHMARK(BM_TaxStatementOfALargeUnit)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace payroll
