// An all-units command-line run over a data tree of 50 units of 2,000 employees each: the built
// program from start to exit, and the same run inside this process; the explanation of one unit
// the data check of every unit, and one unit with its spreadsheets, start to exit. The argument of
// the runs of every unit is the number of units at once, 0 for the default of one per processor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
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
#include "benchmarks/generated_employees.h"
#include "core/cp737.h"
#include "data/records.h"
#include "editions/schools_edition.h"
#include "report/edition.h"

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
// temporary directory.
class GeneratedTree {
 public:
  GeneratedTree() {
    std::string pattern = fs::temp_directory_path() / "payroll-cli-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directories(Data() / "PRINTS");
    fs::create_directories(root_ / "xml");
    std::mt19937 random(50 * 2000);
    std::ofstream units(Data() / "sxoleia.dat", std::ios::binary);
    for (int k = 1; k <= kUnits; ++k) {
      const std::string code = std::to_string(9050000 + k);
      UnitEntry unit;
      unit.Set(UnitEntry::kUnitName, "ΣΧΟΛΕΙΟ "_cp + std::to_string(k));
      unit.Set(UnitEntry::kUnitCode, code);
      Append(units, unit);
      WriteMonthFile(Data() / (code + ".eap"), random);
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

// The built program as a user starts it in the data directory with these arguments after the
// pay period, its lines thrown away.
int RunBuiltProgram(const fs::path& dataDirectory, const std::vector<std::string>& arguments) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dataDirectory.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {PAYROLL_SCHOOLS_BINARY, "--period", "2024-12"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("the program could not be started");
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    const BatchSummary summary = RunStatements(SchoolsEdition(), request, clock, quiet);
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
BENCHMARK(BM_AllUnitsRunInProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace payroll
