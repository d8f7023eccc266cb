#include "batch/statement_run.h"

#include <algorithm>
#include <set>
#include <thread>

#include "batch/unit_runner.h"
#include "core/cp737.h"
#include "data/unit_code.h"
#include "report/pay_period.h"

namespace payroll {
namespace {

int UnitOfCode(const UnitTable& units, std::string_view code) {
  const std::u32string wanted = FoldedCode(code);
  for (int k = 1; k <= units.UnitCount(); ++k)
    if (FoldedCode(units.Entry(k).UnitCode()) == wanted) return k;
  throw UnitChoiceError("δεν υπάρχει υπηρεσία με κωδικό / no unit has the code " +
                        cp737::ToUtf8(code));
}

void CheckRange(const UnitTable& units, const UnitRange& range) {
  if (range.first >= 1 && range.first <= range.last && range.last <= units.UnitCount()) return;
  throw UnitChoiceError("ο κατάλογος έχει τις υπηρεσίες 1 έως " +
                        std::to_string(units.UnitCount()) + " / the unit list holds units 1 to " +
                        std::to_string(units.UnitCount()) + ": " + std::to_string(range.first) +
                        (range.first == range.last ? "" : "-" + std::to_string(range.last)));
}

}  // namespace

int WorkersFor(int jobs, std::size_t units) {
  const int wanted = jobs > 0 ? jobs : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(wanted, 1, std::max(static_cast<int>(units), 1));
}

std::vector<int> ChosenUnits(const UnitTable& units, const UnitChoice& choice) {
  std::set<int> chosen;
  if (choice.all)
    for (int k = 1; k <= units.UnitCount(); ++k) chosen.insert(k);
  for (const UnitRange& range : choice.numbers) {
    CheckRange(units, range);
    for (int k = range.first; k <= range.last; ++k) chosen.insert(k);
  }
  for (const std::string& code : choice.codes) chosen.insert(UnitOfCode(units, code));
  return {chosen.begin(), chosen.end()};
}

UnitTable UnitsOf(const DataDirectory& data) {
  UnitTable units;
  LoadUnitList(data, units);
  CloseUnitList(units);
  return units;
}

BatchSummary RunStatements(const Edition& edition, const BatchRequest& request, const Clock& clock,
                           BatchObserver& observer) {
  const DataDirectory data(request.dataDirectory);
  const UnitTable units = UnitsOf(data);
  const std::vector<int> chosen = ChosenUnits(units, request.units);
  const PayPeriod period = request.period.value_or(PayPeriodAfter(clock.Today()));
  observer.Starting(chosen, period);

  const UnitJob job{edition, data, request.options, period, request.keepLines};
  UnitRunner runner(job, units, WorkersFor(request.jobs, chosen.size()));
  BatchSummary summary;
  summary.chosen = static_cast<int>(chosen.size());
  const auto report = [&] {
    const UnitOutcome outcome = runner.Next();
    ++(outcome.Written() ? summary.written : summary.failed);
    observer.Finished(outcome);
  };
  for (const int k : chosen) {
    if (observer.StopRequested()) {
      summary.stopped = true;
      break;
    }
    while (!runner.CanStart(k)) report();
    runner.Start(k);
  }
  while (!runner.Idle()) report();
  // A stop asked for once every unit had started still ends the run as stopped.
  if (observer.StopRequested()) summary.stopped = true;
  return summary;
}

}  // namespace payroll
