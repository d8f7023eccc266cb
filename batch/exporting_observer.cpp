#include "batch/exporting_observer.h"

namespace payroll {

void ExportingObserver::Finished(const UnitOutcome& outcome) {
  if (outcome.Written())
    for (const auto& sink : sinks_) {
      sink->StartUnit({outcome.unit.UnitCode(), {}, outcome.unit.UnitName(), period_});
      sink->AddRows(outcome.lines);
    }
  next_.Finished(outcome);
}

}  // namespace payroll
