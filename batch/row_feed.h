#pragma once

#include <deque>
#include <mutex>
#include <vector>

#include "core/date_types.h"
#include "data/records.h"
#include "export/statement_sink.h"

// The rows of a statement run on their way to the sinks, block by block as the statements are
// written. Units are written side by side, and a sink takes them one after another: the blocks
// of the earliest unit still running go to the sinks at once, those of a later unit wait until
// every unit started before it has ended.
namespace payroll {

class RowFeed {
 public:
  explicit RowFeed(const StatementSinks& sinks) : sinks_(sinks) {}
  RowFeed(const RowFeed&) = delete;
  RowFeed& operator=(const RowFeed&) = delete;

  // Before the first unit starts.
  void Starting(PayPeriod period) { period_ = period; }
  // Unit k starts; on the run's thread, in the order of the run.
  void Started(int k, const UnitEntry& unit);
  // A block of unit k's rows, in statement order; on the thread that writes the unit.
  void Add(int k, std::vector<StatementRow> rows);
  // Unit k has ended, written or not; on the run's thread, in the order the units started. A
  // unit that was never started is no concern of the feed.
  void Ended(int k, bool written);

 private:
  struct Unit {
    int number;
    UnitEntry entry;
    std::vector<StatementRow> waiting;  // the rows of a unit whose turn has not come
  };

  // The front unit begins in every sink, with the rows that waited for it.
  void OpenFront();

  const StatementSinks& sinks_;
  PayPeriod period_{};
  std::mutex mutex_;
  std::deque<Unit> units_;  // started and not ended, in order; the front one has its turn
  bool frontOpen_ = false;  // the front unit has begun in the sinks
};

}  // namespace payroll
