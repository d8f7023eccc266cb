/*
 * Runs the statements of a batch of units, several at once where allowed. Numbers, ranges and
 * codes become one ascending list that feeds the runner, and an outcome is collected whenever the
 * runner cannot take the next unit. The current directory, which the whole process shares, is
 * switched to the data directory meanwhile and put back at the end.
 */
#include "shell/batch_run.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

#include "core/cp737.h"
#include "core/errors.h"
#include "core/text.h"
#include "platform/paths.h"
#include "shell/batch_units.h"
#include "shell/pay_period.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;

// The data directory is the current directory while the run lasts.
class InDataDirectory {
 public:
  // start_ is taken before the switch, so that the destructor can return to it. When the switch
  // fails, the constructor throws and the destructor does not run, but there is nothing to undo.
  explicit InDataDirectory(const std::string& hostPath) : start_(fs::current_path()) {
    if (hostPath.empty()) return;
    std::error_code failed;
    fs::current_path(hostPath, failed);
    if (failed) throw RunError(error_code::kPathNotFound, hostPath + ": " + failed.message());
  }
  ~InDataDirectory() {
    std::error_code ignored;
    fs::current_path(start_, ignored);
  }
  InDataDirectory(const InDataDirectory&) = delete;
  InDataDirectory& operator=(const InDataDirectory&) = delete;

 private:
  fs::path start_;
};

// Both sides are folded before they are compared, and the lowest-numbered match wins.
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

// How many units run at once: as asked, else one per processor, never more than the units.
int WorkersFor(int jobs, std::size_t units) {
  // hardware_concurrency may give 0, which the clamp lifts to 1. The inner max keeps the upper
  // bound at 1 for an empty choice, as clamp needs its bounds in order. Asking for 8 jobs with 3
  // units gives 3.
  const int wanted = jobs > 0 ? jobs : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(wanted, 1, std::max(static_cast<int>(units), 1));
}

}  // namespace

std::u32string FoldedCode(std::string_view code) {
  return FoldedName(cp737::ToUtf8(TrimRight(code)));
}

std::vector<int> ChosenUnits(const UnitTable& units, const UnitChoice& choice) {
  // The set drops duplicates and sorts: 3-5 together with 4 gives 3, 4, 5.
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

std::optional<std::string> FindDataDirectory(std::string_view typed) {
  std::error_code failed;
  if (fs::is_directory(fs::path(typed), failed)) return std::string(typed);
  // A name in DOS form or of other case, as data copied from DOS has.
  std::string resolved = ResolveProgramName(ProgramTextOf(typed));
  if (!resolved.empty() && fs::is_directory(resolved, failed)) return resolved;
  return std::nullopt;
}

UnitTable UnitsOf(const std::string& dataDirectory) {
  const InDataDirectory in(dataDirectory);
  UnitTable units;
  LoadUnitList(units);
  CloseUnitList(units);
  return units;
}

BatchSummary RunStatements(const Edition& edition, const BatchRequest& request, const Clock& clock,
                           BatchObserver& observer) {
  // This comes before the lasting switch below: UnitsOf enters the directory itself, and a
  // relative path would be resolved a second time from inside it.
  const UnitTable units = UnitsOf(request.dataDirectory);
  // Declared before the runner and so destroyed after it: the directory still holds while the
  // runner is torn down.
  const InDataDirectory in(request.dataDirectory);
  const std::vector<int> chosen = ChosenUnits(units, request.units);
  const PayPeriod period = request.period.value_or(PayPeriodAfter(clock.Today()));
  observer.Starting(chosen, period);

  const UnitJob job{edition, request.settings, period, request.keepLines};
  UnitRunner runner(job, units, WorkersFor(request.jobs, chosen.size()));
  BatchSummary summary;
  summary.chosen = static_cast<int>(chosen.size());
  const auto report = [&] {
    const UnitOutcome outcome = runner.Next();
    ++(outcome.Written() ? summary.written : summary.failed);
    observer.Finished(outcome);
  };
  for (const int k : chosen) {
    // A stop only keeps further units from starting. Those already started are still collected
    // after the loop, so written and failed may add up to less than chosen.
    if (observer.StopRequested()) {
      summary.stopped = true;
      break;
    }
    while (!runner.CanStart(k)) report();
    runner.Start(k);
  }
  while (!runner.Idle()) report();
  return summary;
}

}  // namespace payroll
