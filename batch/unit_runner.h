#pragma once

#include <cstddef>
#include <deque>
#include <exception>
#include <future>
#include <string>
#include <vector>

#include "batch/row_feed.h"
#include "batch/unit_outcome.h"
#include "core/date_types.h"
#include "data/unit_list.h"
#include "report/compute_pool.h"
#include "report/edition.h"
#include "report/statement_options.h"

// The statements of single units for a run without the screen, several at a time.
namespace payroll {

// What every unit of a run shares.
struct UnitJob {
  const Edition& edition;
  const DataDirectory& data;
  const StatementOptions& options;
  // Of the run's period and the options' staff category, by the edition's computation.
  const PeriodRules& rules;
  // Where the rows of every unit go, block by block as it is written; none when null.
  RowFeed* rows = nullptr;
};

// The statement of unit k of the table as the main loop produces it, its month file opened
// first and the unit's name trimmed as there; any failure, a stop code included, becomes the
// outcome's message. Its records are computed with `recordHelpers` besides its own thread.
UnitOutcome RunUnit(const UnitJob& job, const UnitTable& units, int k, ComputePool& recordHelpers);

// The threads that help compute the records of `unitsAtOnce` units running side by side: none
// when they keep more than half the processors busy, since each then computes its own records
// and handing blocks over would cost more than it gains.
unsigned RecordHelpersFor(std::size_t unitsAtOnce);

// A unit's failure as the outcome's message and the host's explanation.
void NoteFailure(const std::exception_ptr& failure, UnitOutcome& outcome);

// Runs units side by side on as many workers as asked, and hands back their outcomes in the
// order they were started. The units of one run write files of their own (see RunStatements).
class UnitRunner {
 public:
  UnitRunner(const UnitJob& job, const UnitTable& units, int workers);
  UnitRunner(const UnitRunner&) = delete;
  UnitRunner& operator=(const UnitRunner&) = delete;

  // Whether a unit can start now: a worker is free.
  bool CanStart() const { return freeWorkers_ > 0; }
  // Starts unit k; only when CanStart().
  void Start(int k);
  bool Idle() const { return running_.empty(); }
  // Waits for the earliest started unit that is still held and hands back its outcome.
  UnitOutcome Next();

 private:
  const UnitJob& job_;
  const UnitTable& units_;
  int freeWorkers_;
  ComputePool recordHelpers_;
  std::deque<std::future<UnitOutcome>> running_;
  // The threads the units run on, started once for the run rather than one per unit, each of
  // which would map and release a stack. Last, so that it goes first: its threads finish the
  // units, which use the members above.
  ComputePool threads_;
};

}  // namespace payroll
