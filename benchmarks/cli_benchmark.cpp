// An all-units command-line run over a data tree of 50 units of 2,000 employees each: the built
// program from start to exit, and the same run inside this process; the explanation of one unit
// the data check of every unit, and one unit with its spreadsheets, start to exit; the peak
// memory of the statement, the explanation and the check of one large unit. The argument of the
// runs of every unit is the number of units at once, 0 for the default of one per processor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/statement_run.h"
#include "core/cp737.h"
#include "data/records.h"
#include "editions/schools_edition.h"
#include "report/edition.h"
#include "tests/support/generated_employees.h"

extern char** environ;

namespace payroll {
namespace {

namespace fs = std::filesystem;
using namespace literals;

constexpr int kUnits = 50;
constexpr int kEmployeesPerUnit = 2000;

template <class Record>
void Append(std::ofstream& out, const Record& record) {
  out.write(reinterpret_cast<const char*>(record.Raw().data()),
            static_cast<std::streamsize>(record.Raw().size()));
}

// "sxoleia" with the unit list, the month files and PRINTS, and "xml" beside it, in a
// temporary directory: 50 units of 2,000 employees, or one unit of as many records as asked,
// whose order numbers repeat at random as in a file kept for years.
class GeneratedTree {
 public:
  explicit GeneratedTree(std::uint32_t oneUnitOfRecords = 0) {
    std::string pattern = fs::temp_directory_path() / "payroll-cli-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directories(Data() / "PRINTS");
    fs::create_directories(root_ / "xml");
    std::mt19937 random(std::mt19937::result_type{50} * 2000);
    std::ofstream units(Data() / "sxoleia.dat", std::ios::binary);
    if (oneUnitOfRecords > 0) {
      Append(units, Unit(1));
      WriteLargeMonthFile(Data() / "9050001.eap", oneUnitOfRecords, random);
      return;
    }
    for (int k = 1; k <= kUnits; ++k) {
      Append(units, Unit(k));
      WriteMonthFile(Data() / (std::to_string(9050000 + k) + ".eap"), random);
    }
  }
  ~GeneratedTree() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  GeneratedTree(const GeneratedTree&) = delete;
  GeneratedTree& operator=(const GeneratedTree&) = delete;

  fs::path Data() const { return root_ / "sxoleia"; }

 private:
  static UnitEntry Unit(int k) {
    UnitEntry unit;
    unit.Set(UnitEntry::kUnitName, "ΣΧΟΛΕΙΟ "_cp + std::to_string(k));
    unit.Set(UnitEntry::kUnitCode, std::to_string(9050000 + k));
    return unit;
  }

  static void WriteLargeMonthFile(const fs::path& file, std::uint32_t records,
                                  std::mt19937& random) {
    std::ofstream out(file, std::ios::binary);
    for (std::uint32_t k = 0; k < records; ++k)
      Append(out, GeneratedEmployee(static_cast<std::uint16_t>(random()), random));
  }

  static void WriteMonthFile(const fs::path& file, std::mt19937& random) {
    std::vector<std::uint16_t> serials(kEmployeesPerUnit);
    std::iota(serials.begin(), serials.end(), std::uint16_t{1});
    std::ranges::shuffle(serials, random);
    std::ofstream out(file, std::ios::binary);
    for (const std::uint16_t serial : serials) Append(out, GeneratedEmployee(serial, random));
  }

  fs::path root_;
};

void CountEmployees(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kUnits * kEmployeesPerUnit);
}

// The program to run: the one built with this benchmark, unless PAYROLL_SCHOOLS names another
// build (to compare two builds under the same load).
std::string ProgramPath() {
  const char* other = std::getenv("PAYROLL_SCHOOLS");
  return other != nullptr && *other != '\0' ? other : PAYROLL_SCHOOLS_BINARY;
}

struct ChildRun {
  int status = -1;
  double peakMegabytes = 0;  // the largest resident set the program reached
};

// The built program as a user starts it in the data directory with these arguments after the
// pay period, its lines thrown away.
ChildRun RunBuiltProgramMeasured(const fs::path& dataDirectory,
                                 const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dataDirectory.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {ProgramPath(), "--period", "2024-12"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("the program could not be started");
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          static_cast<double>(usage.ru_maxrss) / 1024.0};  // kilobytes on Linux
}

int RunBuiltProgram(const fs::path& dataDirectory, const std::vector<std::string>& arguments) {
  return RunBuiltProgramMeasured(dataDirectory, arguments).status;
}

std::vector<std::string> WithJobs(std::vector<std::string> arguments, std::int64_t jobs) {
  if (jobs > 0) arguments.insert(arguments.end(), {"--jobs", std::to_string(jobs)});
  return arguments;
}

void BM_AllUnitsRunOfTheBuiltProgram(benchmark::State& state) {
  const GeneratedTree tree;
  for (auto _ : state) {
    if (RunBuiltProgram(tree.Data(), WithJobs({"--all"}, state.range(0))) != 0)
      state.SkipWithError("a unit failed");
  }
  CountEmployees(state);
}

// The explanation of one unit of 2,000 employees, as text (0) or JSON (1).
void BM_ExplainOfTheBuiltProgram(benchmark::State& state) {
  const GeneratedTree tree;
  std::vector<std::string> arguments = {"--explain", "--unit", "1"};
  if (state.range(0) == 1) arguments.push_back("--json");
  for (auto _ : state) {
    if (RunBuiltProgram(tree.Data(), arguments) != 0) state.SkipWithError("the explanation failed");
  }
  state.SetItemsProcessed(state.iterations() * kEmployeesPerUnit);
}

// The data check of every unit; status 3 says it found something, which is no failure.
void BM_CheckOfTheBuiltProgram(benchmark::State& state) {
  const GeneratedTree tree;
  for (auto _ : state) {
    const int status = RunBuiltProgram(tree.Data(), WithJobs({"--check", "--all"}, state.range(0)));
    if (status != 0 && status != 3) state.SkipWithError("a unit could not be checked");
  }
  CountEmployees(state);
}

// One unit of 2,000 employees, start to exit: the statement alone (0), with the workbook (1),
// with the workbook and the CSV file (2).
void BM_OneUnitExportOfTheBuiltProgram(benchmark::State& state) {
  const GeneratedTree tree;
  std::vector<std::string> arguments = {"--code", "9050001"};
  if (state.range(0) >= 1) arguments.insert(arguments.end(), {"--xlsx", "statements.xlsx"});
  if (state.range(0) >= 2) arguments.insert(arguments.end(), {"--csv", "csv"});
  for (auto _ : state) {
    if (RunBuiltProgram(tree.Data(), arguments) != 0) state.SkipWithError("the unit failed");
  }
  state.SetItemsProcessed(state.iterations() * kEmployeesPerUnit);
}

// The explanation as text (0), as JSON (1), the check (2), the statement (3) and the statement
// with its workbook (4) of one unit of range(0) records, with the peak memory of the program in
// megabytes.
void BM_LargeUnitOfTheBuiltProgram(benchmark::State& state) {
  const GeneratedTree tree(static_cast<std::uint32_t>(state.range(0)));
  const std::vector<std::vector<std::string>> runs = {{"--explain", "--unit", "1"},
                                                      {"--explain", "--unit", "1", "--json"},
                                                      {"--check", "--all"},
                                                      {"--unit", "1"},
                                                      {"--unit", "1", "--xlsx", "statements.xlsx"}};
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run =
        RunBuiltProgramMeasured(tree.Data(), runs[static_cast<std::size_t>(state.range(1))]);
    if (run.status != 0 && run.status != 3) state.SkipWithError("the unit failed");
    peak = std::max(peak, run.peakMegabytes);
  }
  state.counters["peak_MB"] = peak;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Counts nothing: the run's own work only.
class QuietObserver final : public BatchObserver {};

void BM_AllUnitsRunInProcess(benchmark::State& state) {
  const GeneratedTree tree;
  BatchRequest request;
  request.dataDirectory = tree.Data();
  request.period = PayPeriod{12, 2024};
  request.units.all = true;
  request.jobs = static_cast<int>(state.range(0));
  const FixedClock clock({2024, 11, 15});
  QuietObserver quiet;
  for (auto _ : state) {
    const BatchSummary summary = RunStatements(kSchoolsEdition, request, clock, quiet);
    if (!summary.AllWritten()) state.SkipWithError("a unit failed");
  }
  CountEmployees(state);
}

BENCHMARK(BM_AllUnitsRunOfTheBuiltProgram)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ExplainOfTheBuiltProgram)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_CheckOfTheBuiltProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneUnitExportOfTheBuiltProgram)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LargeUnitOfTheBuiltProgram)
    ->ArgsProduct({{210'000, 1'000'000}, {0, 1, 2, 3, 4}})
    ->ArgNames({"records", "run"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_AllUnitsRunInProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace payroll
