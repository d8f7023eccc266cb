#include "shell/batch_run.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>

#include "core/cp737.h"
#include "core/text.h"
#include "data/file_access.h"
#include "data/unit_code.h"
#include "platform/paths.h"
#include "report/tax_statement.h"
#include "shell/exit_state.h"
#include "shell/pay_period.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;

// The edition's computation, counting the months with gross pay: the engine lists exactly those
// employees, one line each.
class ListedCounter final : public PayComputation {
 public:
  explicit ListedCounter(PayComputation& pay) : pay_(pay) {}

  int Listed() const { return listed_; }

  void Init(PayPeriod period, StaffCategory category) override { pay_.Init(period, category); }
  void Compute(RecordView record) override {
    pay_.Compute(record);
    if (pay_.Items()[pay_.GrossItem()] > Real48()) ++listed_;
  }
  std::span<const Real48> Items() const override { return pay_.Items(); }
  std::string_view PeriodTitle() const override { return pay_.PeriodTitle(); }
  std::size_t GrossItem() const override { return pay_.GrossItem(); }
  std::size_t TaxItem() const override { return pay_.TaxItem(); }
  std::span<const std::size_t> MonthlyBaseItems() const override { return pay_.MonthlyBaseItems(); }

 private:
  PayComputation& pay_;
  int listed_ = 0;
};

// The data directory is the current directory while the run lasts.
class InDataDirectory {
 public:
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

std::u32string FoldedCode(std::string_view code) {
  return FoldedName(cp737::ToUtf8(TrimRight(code)));
}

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

struct UnitJob {
  const Edition& edition;
  PayComputation& pay;
  const Settings& settings;
  PayPeriod period;
};

// The statement of unit k, as the main loop runs it: its month file opened, then the engine.
void RunUnit(const UnitJob& job, UnitOutcome& outcome) {
  const UnitEntry& unit = outcome.unit;
  RequireSafeUnitCode(unit.UnitCode());
  ListedCounter counter(job.pay);
  TaxStatement statement({job.edition, counter, unit, job.period, job.settings.category, {}},
                         job.settings.profile);
  statement.Run(OpenMonthData(unit.FileCode(), job.edition.recordSize));
  outcome.employeesListed = counter.Listed();
  // The tax statement's print file: "PRINTS\CODE.for", found whatever the case of its folder.
  outcome.printFile = ResolveProgramName(PrintFileName(unit.FileCode(), "for"));
}

UnitOutcome Outcome(const UnitJob& job, const UnitTable& units, int k) {
  UnitOutcome outcome;
  outcome.number = k;
  outcome.unit = units.Entry(k);
  try {
    RunUnit(job, outcome);
  } catch (const UnsafeUnitCode& e) {
    outcome.failure = UnsafeUnitCodeMessage(e.Code());
  } catch (const std::exception& e) {
    outcome.failure = ExitMessage(ExitStateOf(std::current_exception()));
    outcome.detail = e.what();
  }
  return outcome;
}

}  // namespace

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
  const UnitTable units = UnitsOf(request.dataDirectory);
  const InDataDirectory in(request.dataDirectory);
  const std::vector<int> chosen = ChosenUnits(units, request.units);
  const PayPeriod period = request.period.value_or(PayPeriodAfter(clock.Today()));
  observer.Starting(chosen, period);

  // One computation for the whole run, as the main loop keeps one: the scale is built once.
  const std::unique_ptr<PayComputation> pay = edition.newPayComputation();
  const UnitJob job{edition, *pay, request.settings, period};
  BatchSummary summary;
  summary.chosen = static_cast<int>(chosen.size());
  for (const int k : chosen) {
    if (observer.StopRequested()) {
      summary.stopped = true;
      break;
    }
    const UnitOutcome outcome = Outcome(job, units, k);
    ++(outcome.Written() ? summary.written : summary.failed);
    observer.Finished(outcome);
  }
  return summary;
}

}  // namespace payroll
