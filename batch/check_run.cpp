/*
 * Reviews the month files of the chosen units on parallel tasks and prints the findings in list
 * order, as Greek lines or as one JSON array. CheckUnit turns a failure into an outcome and hands
 * the open file and its review back to the run's thread, which does the counting and writing. The
 * queue of futures keeps the order of the starts, so its front is the next unit to report. It is
 * declared after everything the tasks refer to, so an exception leaving RunCheck destroys it
 * first, and that waits for them.
 */
#include "batch/check_run.h"

#include <deque>
#include <future>
#include <memory>
#include <optional>

#include "analysis/columns.h"
#include "analysis/findings.h"
#include "analysis/findings_json.h"
#include "analysis/review_text.h"
#include "analysis/unit_review.h"
#include "batch/run_report.h"
#include "batch/unit_runner.h"
#include "core/cp737.h"
#include "data/file_access.h"
#include "data/unit_code.h"
#include "report/pay_period.h"

namespace payroll {
namespace {

// `review` is empty after a failure in CheckUnit, so Failed() looks into it only once Written()
// holds.
struct UnitCheck {
  UnitOutcome outcome;                // the unit, and why it could not be read
  std::optional<RecordFile> records;  // open, for the walk that reports the findings
  std::optional<UnitReview> review;
  bool Failed() const { return !outcome.Written() || review->Failures() > 0; }
};

UnitCheck CheckUnit(const ReviewRequest& request, const DataDirectory& data, const UnitTable& units,
                    int k) {
  UnitCheck check;
  check.outcome.number = k;
  check.outcome.unit = units.Entry(k);
  try {
    const UnitEntry& unit = check.outcome.unit;
    RequireSafeUnitCode(unit.UnitCode());
    check.records.emplace(OpenMonthData(data, unit.FileCode(), request.edition.recordSize));
    check.review.emplace(request, *check.records);
  } catch (...) {
    // An exception that escaped would come out of the future's get() and end the whole check;
    // noted here, it costs one unit. `review` needs no reset: its emplace is the last step and
    // leaves it empty when it throws.
    NoteFailure(std::current_exception(), check.outcome);
    check.records.reset();
  }
  return check;
}

std::string RecordColumns(std::uint32_t record, std::uint16_t serialNo, const std::string& name) {
  return "      εγγραφή " + columns::Right(std::to_string(record), 5) + "  α/α " +
         columns::Right(std::to_string(serialNo), 5) + "  " +
         columns::Left(cp737::ToUtf8(name), 30) + "  ";
}

std::string HeadingText(const UnitCheck& check) {
  const CauseCounts counts = CountsOf(*check.review);
  std::string text = UnitLine(check.outcome.number, check.outcome.unit) + "  ";
  text += counts.Total() == 0
              ? std::string("χωρίς ευρήματα")
              : "ευρήματα " + std::to_string(counts.Total()) + ": " + CountsText(counts);
  const std::size_t failures = check.review->Failures();
  if (failures > 0)
    text += " · ο υπολογισμός σταματά σε " + std::to_string(failures) +
            (failures == 1 ? " εγγραφή" : " εγγραφές");
  return text + "\n";
}

// Writes the unit's findings as Greek lines, record by record.
void WriteText(UnitCheck& check, std::ostream& out) {
  if (!check.outcome.Written()) {
    out << OutcomeLine(check.outcome) << "\n" << std::flush;
    return;
  }
  out << HeadingText(check);
  std::vector<FailedRecord> failures;
  check.review->Walk(*check.records, false, [&](const RecordReview& record) {
    // Kept until the walk is over, so that the stopped computations are listed together after the
    // findings.
    if (record.failure)
      failures.push_back({record.record, record.serialNo, record.name, *record.failure});
    if (const std::optional<Finding> finding = FindingOf(record))
      out << RecordColumns(finding->record, finding->serialNo, finding->name) << CauseText(*finding)
          << "\n";
  });
  for (const FailedRecord& failed : failures)
    out << RecordColumns(failed.record, failed.serialNo, failed.name)
        << "ο υπολογισμός σταματά: " << FailureText(failed.failure) << "\n";
  out << std::flush;
}

// Writes a unit's findings as elements of the JSON array; `first` says whether one came before.
void WriteJson(UnitCheck& check, const CheckHost& host, bool& first) {
  // The text goes to `err` to keep the array on `out` parseable. A unit that was read but has a
  // stopping record goes on below, so its findings appear on both streams, by two walks of the
  // file.
  if (check.Failed()) WriteText(check, host.err);
  if (!check.outcome.Written()) return;
  const std::string unitCode = check.outcome.unit.UnitCode();
  check.review->Walk(*check.records, false, [&](const RecordReview& record) {
    const std::optional<Finding> finding = FindingOf(record);
    if (!finding) return;
    host.out << (first ? "\n  " : ",\n  ") << FindingJson(unitCode, *finding);
    first = false;
  });
}

std::string SummaryText(const CheckSummary& summary) {
  std::string text = "Έλεγχοι " + std::to_string(summary.chosen) + " · με ευρήματα " +
                     std::to_string(summary.withFindings) + " · ευρήματα " +
                     std::to_string(summary.findings) + " · με λάθος " +
                     std::to_string(summary.failed);
  if (summary.stopped) text += " · διακοπή";
  return text + "\n";
}

}  // namespace

CheckSummary RunCheck(const Edition& edition, const CheckRequest& request, const CheckHost& host) {
  const DataDirectory data(request.dataDirectory);
  const UnitTable units = UnitsOf(data);
  const std::vector<int> chosen = ChosenUnits(units, request.units);
  const PayPeriod period = request.period.value_or(PayPeriodAfter(host.clock.Today()));
  // At least 1 and no more than the units: 8 jobs for 3 units give 3 workers, an empty choice
  // gives 1. The queue is therefore never at its limit while empty.
  const auto workers = static_cast<std::size_t>(WorkersFor(request.jobs, chosen.size()));
  ComputePool pool(RecordHelpersFor(workers));
  const std::unique_ptr<const PeriodRules> rules =
      edition.payComputation.RulesFor(period, request.category);
  const ReviewRequest review{edition, *rules, pool};
  CheckSummary summary;
  summary.chosen = static_cast<int>(chosen.size());
  // Nothing is written before this point, so a bad choice of units leaves `out` untouched.
  if (request.json)
    host.out << "[";
  else
    host.out << StartLine(summary.chosen, period) << "\n";
  bool first = true;
  const auto report = [&](UnitCheck check) {
    const std::uint64_t findings = check.review ? CountsOf(*check.review).Total() : 0;
    summary.failed += check.Failed() ? 1 : 0;
    summary.withFindings += findings == 0 ? 0 : 1;
    summary.findings += findings;
    if (request.json)
      WriteJson(check, host, first);
    else
      WriteText(check, host.out);
  };
  // Units are checked side by side and reported in the order of the list.
  std::deque<std::future<UnitCheck>> running;
  for (const int k : chosen) {
    // A stop only keeps further units from starting; those already in the queue are still reported
    // below.
    if (host.stopRequested && host.stopRequested()) {
      summary.stopped = true;
      break;
    }
    // Waits for the oldest unit, not the quickest: with 2 workers, unit 3 starts only after unit 1
    // is reported, even if unit 2 is done.
    if (running.size() == workers) {
      report(running.front().get());
      running.pop_front();
    }
    // `k` is copied because the loop variable is gone before the task ends. The launch policy
    // matters: a deferred task would not run until its get().
    running.push_back(
        std::async(std::launch::async, [&, k] { return CheckUnit(review, data, units, k); }));
  }
  for (; !running.empty(); running.pop_front()) report(running.front().get());
  // With no finding the array closes on the same line, as "[]"; otherwise the bracket gets its own
  // line.
  host.out << (request.json ? (first ? "]\n" : "\n]\n") : SummaryText(summary)) << std::flush;
  return summary;
}

}  // namespace payroll
