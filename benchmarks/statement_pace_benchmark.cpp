// The statement against the pace of the disk. Each iteration runs the statement and then the
// floor on the same generated tree: `cat` of the month files to /dev/null and `cat` of the print
// files the run wrote into one file, so that the ratio compares what was measured side
// by side. The statement is either the built program, as a user starts it in the data directory
// ("--all", its lines thrown away), or the engine in this process as the interactive program
// drives it (one unit). Counters: the floor's time, the ratio to it, the program's CPU time per
// record of the month files and its peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/record_file.h"
#include "editions/schools_edition.h"
#include "platform/processors.h"
#include "report/printer_profile.h"
#include "report/tax_statement.h"
#include "report/unit_statement.h"
#include "tests/support/generated_tree.h"

extern char** environ;

namespace payroll {
namespace {

namespace fs = std::filesystem;

constexpr TreeShape kLargeUnit = {1, 30000};
constexpr TreeShape kManyUnits = {50, 2000};
constexpr TreeShape kHugeUnit = {1, 300000, OrderNumbers::kWrapping};

// The trees are made once, on first use, and kept for the whole benchmark run.
const GeneratedTree& TreeOf(const TreeShape& shape) {
  static std::map<int, std::unique_ptr<GeneratedTree>> trees;
  std::unique_ptr<GeneratedTree>& tree = trees[shape.units * 1000000 + shape.recordsPerUnit];
  if (!tree) tree = std::make_unique<GeneratedTree>(shape);
  return *tree;
}

struct ProcessRun {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  long peakKilobytes = 0;
  int exitCode = -1;
};

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

// Runs a program in `directory` with its output into `output`, timing it from start to exit.
ProcessRun Spawn(std::vector<std::string> words, const fs::path& directory,
                 const fs::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("could not start " + words[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  ProcessRun run;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  run.peakKilobytes = usage.ru_maxrss;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The floor: one `cat` reads the month files, another writes the statements' bytes.
double FloorSeconds(const GeneratedTree& tree) {
  std::vector<std::string> read = {"cat"};
  std::vector<std::string> write = {"cat"};
  for (int k = 1; k <= tree.Shape().units; ++k) {
    read.push_back(tree.MonthFile(k));
    write.push_back(tree.PrintFile(k));
  }
  return Spawn(read, tree.Data(), "/dev/null").wallSeconds +
         Spawn(write, tree.Data(), tree.Root() / "statements.copy").wallSeconds;
}

// The program to run: the one built with this benchmark, unless PAYROLL_SCHOOLS names another
// build (to compare two builds under the same load).
std::string ProgramPath() {
  const char* other = std::getenv("PAYROLL_SCHOOLS");
  return other != nullptr && *other != '\0' ? other : PAYROLL_SCHOOLS_BINARY;
}

// What the iterations of one benchmark add up to.
class PaceCounters {
 public:
  void Add(double statementSeconds, double floorSeconds) {
    statement_ += statementSeconds;
    floor_ += floorSeconds;
  }
  void AddProcess(const ProcessRun& run) {
    cpu_ += run.cpuSeconds;
    peakKilobytes_ = std::max(peakKilobytes_, run.peakKilobytes);
  }
  void Report(benchmark::State& state, const GeneratedTree& tree) const {
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor_ / iterations * 1e3;
    state.counters["ratio"] = statement_ / floor_;
    state.counters["records"] = static_cast<double>(tree.Records());
    state.counters["cpus"] = ProcessorsOfThisProcess();
    if (cpu_ == 0) return;
    state.counters["cpu_ms"] = cpu_ / iterations * 1e3;
    state.counters["cpu_us_per_record"] =
        cpu_ / iterations / static_cast<double>(tree.Records()) * 1e6;
    state.counters["peak_MB"] = static_cast<double>(peakKilobytes_) / 1024.0;
  }

 private:
  double statement_ = 0;
  double floor_ = 0;
  double cpu_ = 0;
  long peakKilobytes_ = 0;
};

// The built program over every unit of the tree; `jobs` 0 for its default.
void BM_Program(benchmark::State& state, TreeShape shape) {
  const GeneratedTree& tree = TreeOf(shape);
  std::vector<std::string> words = {ProgramPath(), "--all", "--period", "2024-12"};
  if (state.range(0) > 0) words.insert(words.end(), {"--jobs", std::to_string(state.range(0))});
  PaceCounters counters;
  for (auto _ : state) {
    const ProcessRun run = Spawn(words, tree.Data(), "/dev/null");
    if (run.exitCode != 0) state.SkipWithError("the program failed");
    const double floor = FloorSeconds(tree);
    state.SetIterationTime(run.wallSeconds);
    counters.Add(run.wallSeconds, floor);
    counters.AddProcess(run);
  }
  counters.Report(state, tree);
}

// The engine in this process as the interactive program runs it: the statement of unit 1.
void BM_Engine(benchmark::State& state, TreeShape shape) {
  const GeneratedTree& tree = TreeOf(shape);
  const fs::path start = fs::current_path();
  fs::current_path(tree.Data());
  const Edition& edition = kSchoolsEdition;
  const PrinterProfile profile = BuildProfile(kDefaultPrinterType);
  PaceCounters counters;
  // The interactive program's pool, which lives for the whole session, across its statements.
  static ComputePool pool(ComputePool::HelpersBesideTheRun());
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    // Built by each statement, as the interactive program does.
    const std::unique_ptr<const PeriodRules> rules =
        edition.payComputation.RulesFor({12, 2024}, StaffCategory::kTeaching);
    TaxStatement statement({edition, GeneratedTree::Unit(1), *rules, {}, {}, pool}, profile);
    WriteStatement(statement,
                   RecordFile::Open(tree.MonthFile(1).filename().string(), edition.recordSize));
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(seconds);
    counters.Add(seconds, FloorSeconds(tree));
  }
  fs::current_path(start);
  counters.Report(state, tree);
}

// Medians of 15 single runs, as a person timing the program by hand would take them.
void Configure(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)
      ->UseManualTime()
      ->Iterations(1)
      ->Repetitions(15)
      ->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BM_Engine, unit_30000, kLargeUnit)->Apply(Configure);
BENCHMARK_CAPTURE(BM_Program, unit_30000, kLargeUnit)->Arg(0)->Apply(Configure);
BENCHMARK_CAPTURE(BM_Program, units_50x2000, kManyUnits)->Arg(0)->Arg(1)->Apply(Configure);
BENCHMARK_CAPTURE(BM_Engine, unit_300000, kHugeUnit)->Apply(Configure);
BENCHMARK_CAPTURE(BM_Program, unit_300000, kHugeUnit)->Arg(0)->Apply(Configure);

}  // namespace
}  // namespace payroll
