#pragma once

#include "batch/statement_run.h"
#include "export/statement_sink.h"

namespace payroll {

// Passes a run on to another observer and hands the rows of every written unit to each sink, in
// the order of the unit list; a skipped unit gets no sheet and no file.
class ExportingObserver final : public BatchObserver {
 public:
  ExportingObserver(BatchObserver& next, const StatementSinks& sinks)
      : next_(next), sinks_(sinks) {}

  std::vector<std::string> Targets(const std::vector<std::string>& unitCodes) override;
  void Starting(const std::vector<int>& units, PayPeriod period) override {
    period_ = period;
    next_.Starting(units, period);
  }
  void Finished(const UnitOutcome& outcome) override;
  bool StopRequested() override { return next_.StopRequested(); }

 private:
  BatchObserver& next_;
  const StatementSinks& sinks_;
  PayPeriod period_{};
};

}  // namespace payroll
