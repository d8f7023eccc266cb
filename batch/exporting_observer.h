#pragma once

#include "batch/row_feed.h"
#include "batch/statement_run.h"
#include "export/statement_sink.h"

namespace payroll {

// Passes a run on to another observer and feeds the rows of the units to each sink, block by
// block and in the order of the unit list; a skipped unit gets no sheet and no file.
class ExportingObserver final : public BatchObserver {
 public:
  ExportingObserver(BatchObserver& next, const StatementSinks& sinks)
      : next_(next), sinks_(sinks), feed_(sinks) {}

  // What the run hands the rows of its units to.
  RowFeed& Feed() { return feed_; }

  std::vector<std::string> Targets(const std::vector<std::string>& unitCodes) override;
  void Starting(const std::vector<int>& units, PayPeriod period) override {
    feed_.Starting(period);
    next_.Starting(units, period);
  }
  void Finished(const UnitOutcome& outcome) override;
  bool StopRequested() override { return next_.StopRequested(); }

 private:
  BatchObserver& next_;
  const StatementSinks& sinks_;
  RowFeed feed_;
};

}  // namespace payroll
