/*
 * Joins the output paths of the sinks into one list, and settles a unit's rows in the feed before
 * the next observer hears that it ended.
 */
#include "batch/exporting_observer.h"

namespace payroll {

std::vector<std::string> ExportingObserver::Targets(const std::vector<std::string>& unitCodes) {
  std::vector<std::string> targets;
  for (const auto& sink : sinks_) {
    const std::vector<std::string> own = sink->Targets(unitCodes);
    targets.insert(targets.end(), own.begin(), own.end());
  }
  return targets;
}

void ExportingObserver::Finished(const UnitOutcome& outcome) {
  feed_.Ended(outcome.number, outcome.Written());
  next_.Finished(outcome);
}

}  // namespace payroll
