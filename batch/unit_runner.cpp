/*
 * Runs the statements of units as tasks on a pool of threads and turns what a statement throws
 * into a message in its outcome. Start posts a task and queues its future, and Next takes futures
 * from the front, so outcomes come back in starting order even when a later unit is done first.
 * The count of free workers and the queue have no lock: Start, Next and CanStart belong on one
 * thread, and the tasks touch neither.
 */
#include "batch/unit_runner.h"

#include <algorithm>
#include <exception>
#include <future>
#include <memory>
#include <optional>
#include <utility>

#include "core/exit_state.h"
#include "data/file_access.h"
#include "data/unit_code.h"
#include "data/unit_list.h"
#include "platform/processors.h"
#include "report/tax_statement.h"
#include "report/unit_statement.h"

namespace payroll {
namespace {

// Hands the rows of every block that unit k's statement writes to the run's feed.
class RowsToFeed final : public StatementWriter {
 public:
  RowsToFeed(const RecordFields& fields, RowFeed& feed, int k)
      : fields_(fields), feed_(feed), k_(k) {}
  void Take(std::span<const ComputedRecord> block) override {
    std::vector<StatementRow> rows;
    // The row number counts listed records only and runs on across blocks: listed, unlisted,
    // listed gives rows 1 and 2.
    for (const ComputedRecord& record : block)
      if (record.listed) rows.push_back(RowOf(++lines_, record, fields_));
    if (!rows.empty()) feed_.Add(k_, std::move(rows));
  }

 private:
  const RecordFields& fields_;
  RowFeed& feed_;
  int k_;
  std::uint16_t lines_ = 0;
};

void WriteStatement(const UnitJob& job, UnitOutcome& outcome, ComputePool& recordHelpers) {
  const UnitEntry& unit = outcome.unit;
  RequireSafeUnitCode(unit.UnitCode());
  TaxStatement statement({job.edition, unit, job.rules, {}, {}, recordHelpers, job.data},
                         job.options.profile);
  // Declared out here because `others` keeps a plain pointer to it, which must stay valid until
  // the writing is done.
  std::optional<RowsToFeed> feeding;
  std::vector<StatementWriter*> others;
  if (job.rows != nullptr)
    others.push_back(&feeding.emplace(job.edition.fields, *job.rows, outcome.number));
  // The qualifier picks the function of the namespace itself rather than this helper of the same
  // name.
  const RunSummary summary = payroll::WriteStatement(
      statement, OpenMonthData(job.data, unit.FileCode(), job.edition.recordSize), others);
  outcome.employeesListed = static_cast<int>(summary.linesListed);
  outcome.findings.Add(Cause::kZeroOrderNumber, summary.zeroOrderNumbers);
  outcome.findings.Add(Cause::kRepeatedOrderNumber, summary.repeatedOrderNumbers);
  // Computed but not listed: 2,000 computed and 1,990 listed count as 10.
  outcome.findings.Add(Cause::kNoGrossPay, summary.employeesComputed - summary.linesListed);
  outcome.findings.Add(Cause::kNegativeMonthlyBase, summary.negativeMonthlyBases);
  // The print file as found whatever the case of its folder, named as the data directory is.
  outcome.printFile = job.data.HostPath(summary.printFile);
}

}  // namespace

UnitOutcome RunUnit(const UnitJob& job, const UnitTable& units, int k, ComputePool& recordHelpers) {
  UnitOutcome outcome;
  outcome.number = k;
  outcome.unit = TrimmedUnitName(units.Entry(k));
  try {
    WriteStatement(job, outcome, recordHelpers);
  } catch (...) {
    NoteFailure(std::current_exception(), outcome);
  }
  return outcome;
}

// On 8 processors 4 units still get helpers (8 is not above 8), while 5 units get none.
unsigned RecordHelpersFor(std::size_t unitsAtOnce) {
  return 2 * unitsAtOnce > ProcessorsOfThisProcess() ? 0 : ComputePool::HelpersBesideTheRun();
}

// Rethrows to choose by type; an unsafe code leaves the detail empty.
void NoteFailure(const std::exception_ptr& failure, UnitOutcome& outcome) {
  try {
    std::rethrow_exception(failure);
  } catch (const UnsafeUnitCode& e) {
    outcome.failure = UnsafeUnitCodeMessage(e.Code());
  } catch (...) {
    outcome.failure = ExitMessage(ExitStateOf(failure));
    outcome.detail = FailureDetail(failure);
  }
}

// The count is declared before both pools, so it is set when they read it; zero or fewer workers
// become one.
UnitRunner::UnitRunner(const UnitJob& job, const UnitTable& units, int workers)
    : job_(job),
      units_(units),
      freeWorkers_(std::max(workers, 1)),
      recordHelpers_(RecordHelpersFor(static_cast<std::size_t>(freeWorkers_))),
      threads_(static_cast<unsigned>(freeWorkers_)) {}

void UnitRunner::Start(int k) {
  --freeWorkers_;
  // Announced before the task is posted, so the feed hears of the unit ahead of its rows.
  if (job_.rows != nullptr) job_.rows->Started(k, TrimmedUnitName(units_.Entry(k)));
  // A packaged_task can only be moved; sharing it lets the posted lambda be copied and keeps the
  // task alive until it has run.
  auto task = std::make_shared<std::packaged_task<UnitOutcome()>>(
      [this, k] { return RunUnit(job_, units_, k, recordHelpers_); });
  running_.push_back(task->get_future());
  threads_.Post([task] { (*task)(); });
}

// Needs a started unit still held, so not when Idle(). A unit that finishes early keeps its worker
// counted as busy until its own turn here.
UnitOutcome UnitRunner::Next() {
  std::future<UnitOutcome> unit = std::move(running_.front());
  running_.pop_front();
  UnitOutcome outcome = unit.get();
  ++freeWorkers_;
  return outcome;
}

}  // namespace payroll
