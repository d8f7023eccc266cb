#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/row_feed.h"
#include "batch/unit_outcome.h"
#include "core/date_types.h"
#include "data/unit_list.h"
#include "platform/clock.h"
#include "report/edition.h"
#include "report/statement_options.h"

// Tax statements of many paying units in one run, without the screen: the same engine, edition,
// unit list and month files as the interactive main loop, so the same print and companion files.
namespace payroll {

// Positions first..last of the unit list, both included.
struct UnitRange {
  int first = 1;
  int last = 1;
  friend constexpr bool operator==(const UnitRange&, const UnitRange&) = default;
};

// The units a run covers: all of them, or those named by position and those named by code.
struct UnitChoice {
  bool all = false;
  std::vector<UnitRange> numbers;
  // Code page 737; compared with the stored codes without trailing blanks, whatever the case.
  std::vector<std::string> codes;
};

// A unit of the choice that the unit list does not hold. The text is UTF-8.
class UnitChoiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The positions of the chosen units in ascending order, each once (a unit named twice runs once).
std::vector<int> ChosenUnits(const UnitTable& units, const UnitChoice& choice);

// The unit list of a data directory. RunError 3 for a directory that is missing, 2 when it has
// no "sxoleia.dat".
UnitTable UnitsOf(const DataDirectory& data);

// How many units run at once: `jobs`, or one per processor when it is 0, never more than the
// units.
int WorkersFor(int jobs, std::size_t units);

struct BatchRequest {
  std::string dataDirectory;        // a host path; empty for the current directory
  StatementOptions options;         // staff category and printer profile
  std::optional<PayPeriod> period;  // the month after today's when not given
  UnitChoice units;
  int jobs = 0;  // units written at once; 0 for one per processor
  // Where the written units' rows go, block by block as they are written; none when null.
  RowFeed* rows = nullptr;
};

struct BatchSummary {
  int chosen = 0;
  int written = 0;
  int failed = 0;
  bool stopped = false;  // a stop was requested while the run went on
  bool AllWritten() const { return written == chosen; }
};

// Told about the run as it goes, always on the thread that called RunStatements and in the
// order of the unit list, however many units are written at once.
class BatchObserver {
 public:
  virtual ~BatchObserver() = default;
  // The host paths of the files the observer replaces besides the statements if the units of
  // these codes (code page 737, as stored, in list order) are all written: asked once, before
  // anything is written, so that none of them may be a file the run reads or another it writes.
  virtual std::vector<std::string> Targets(const std::vector<std::string>& /*unitCodes*/) {
    return {};
  }
  // Once the unit list is loaded and the choice resolved.
  virtual void Starting(const std::vector<int>& /*units*/, PayPeriod /*period*/) {}
  virtual void Finished(const UnitOutcome& /*outcome*/) {}
  // Asked before every unit is started, and once more when the last one is done; true ends the
  // run there, once the units already started are done.
  virtual bool StopRequested() { return false; }
};

// Runs the statement of every chosen unit in the data directory, several units at once on as many
// workers as request.jobs says. A failure of one unit, a stop code of the pay computation included,
// skips that unit and the others go on. What keeps every unit from running is thrown: a RunError
// for the data directory or the unit list, UnitChoiceError for a choice the list does not hold,
// and RunFilesClash (see batch/run_files.h), before anything is written, for a file the run would
// both read and replace, or replace twice, the observer's Targets among them. A unit whose print
// file an earlier unit of the run writes is skipped, its line naming that unit.
BatchSummary RunStatements(const Edition& edition, const BatchRequest& request, const Clock& clock,
                           BatchObserver& observer);

}  // namespace payroll
