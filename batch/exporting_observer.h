#pragma once

#include "batch/statement_run.h"
#include "export/exports.h"

namespace payroll {

// What the spreadsheets became, a line (UTF-8) for each target as the user named it:
// "Βιβλίο εργασίας statements.xlsx · φύλλα 3", "Αρχεία CSV csv · 3".
std::string ExportLines(const ExportSummary& summary, const ExportTargets& shown);

// The same lines for a run stopped before its end, which writes neither.
std::string StoppedExportLines(const ExportTargets& shown);

// Passes a run on to another observer and hands the lines of every written unit to the
// spreadsheets, in the order of the unit list; a skipped unit gets no sheet and no file.
class ExportingObserver final : public BatchObserver {
 public:
  ExportingObserver(BatchObserver& next, StatementExport& exports)
      : next_(next), exports_(exports) {}

  void Starting(const std::vector<int>& units, PayPeriod period) override {
    period_ = period;
    next_.Starting(units, period);
  }
  void Finished(const UnitOutcome& outcome) override;
  bool StopRequested() override { return next_.StopRequested(); }

 private:
  BatchObserver& next_;
  StatementExport& exports_;
  PayPeriod period_{};
};

}  // namespace payroll
