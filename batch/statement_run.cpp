#include "batch/statement_run.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "batch/run_files.h"
#include "batch/unit_runner.h"
#include "core/cp737.h"
#include "data/unit_code.h"
#include "report/pay_period.h"

namespace payroll {
namespace {

using namespace literals;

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

// The chosen units whose file code, as names on disk compare, an earlier chosen unit has: each
// with that earlier unit. They would replace its print file.
std::map<int, int> UnitsSharingFiles(const UnitTable& units, const std::vector<int>& chosen) {
  std::map<std::u32string, int> firstOf;
  std::map<int, int> sharing;
  for (const int k : chosen) {
    const auto [first, added] = firstOf.emplace(FoldedCode(units.Entry(k).FileCode()), k);
    if (!added) sharing.emplace(k, first->second);
  }
  return sharing;
}

// The chosen units that write files of their own: not those whose files an earlier unit writes,
// nor those whose code names no file (they fail on their own).
std::vector<int> UnitsWithOwnFiles(const UnitTable& units, const std::vector<int>& chosen,
                                   const std::map<int, int>& sharing) {
  std::vector<int> own;
  for (const int k : chosen)
    if (!sharing.contains(k) && IsSafeUnitCode(units.Entry(k).UnitCode()) &&
        IsSafeUnitCode(units.Entry(k).FileCode()))
      own.push_back(k);
  return own;
}

// The files of the units and those the observer writes besides.
RunFiles FilesOfRun(const Edition& edition, const DataDirectory& data, const UnitTable& units,
                    const std::vector<int>& own, PayPeriod period, StaffCategory category,
                    BatchObserver& observer) {
  RunFiles files = FilesOfUnits(edition, data, units, own, period, category);
  std::vector<std::string> codes;
  codes.reserve(own.size());
  for (const int k : own) codes.push_back(units.Entry(k).UnitCode());
  const std::vector<std::string> more = observer.Targets(codes);
  files.targets.insert(files.targets.end(), more.begin(), more.end());
  return files;
}

UnitOutcome SharedFilesOutcome(const UnitTable& units, int k, int first) {
  UnitOutcome outcome;
  outcome.number = k;
  outcome.unit = TrimmedUnitName(units.Entry(k));
  outcome.failure = "ίδια αρχεία με την υπηρεσία "_cp + std::to_string(first);
  return outcome;
}

}  // namespace

int WorkersFor(int jobs, std::size_t units) {
  // One per processor of the machine, even where the program may use fewer: a unit waits for its
  // files to reach the disk, and the others compute meanwhile.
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
  const std::map<int, int> sharing = UnitsSharingFiles(units, chosen);
  RequireDistinctFiles(FilesOfRun(edition, data, units, UnitsWithOwnFiles(units, chosen, sharing),
                                  period, request.options.category, observer));
  observer.Starting(chosen, period);

  // Built once: every unit of the run computes under them.
  const std::unique_ptr<const PeriodRules> rules =
      edition.payComputation.RulesFor(period, request.options.category);
  const UnitJob job{edition, data, request.options, *rules, request.rows};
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
    if (const auto first = sharing.find(k); first != sharing.end()) {
      while (!runner.Idle()) report();
      ++summary.failed;
      observer.Finished(SharedFilesOutcome(units, k, first->second));
      continue;
    }
    while (!runner.CanStart()) report();
    runner.Start(k);
  }
  while (!runner.Idle()) report();
  // A stop asked for once every unit had started still ends the run as stopped.
  if (observer.StopRequested()) summary.stopped = true;
  return summary;
}

}  // namespace payroll
