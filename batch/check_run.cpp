#include "batch/check_run.h"

#include <deque>
#include <future>

#include "analysis/columns.h"
#include "analysis/findings.h"
#include "analysis/findings_json.h"
#include "analysis/month_records.h"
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

struct UnitCheck {
  UnitOutcome outcome;  // the unit, and why it could not be read
  UnitFindings found;
  bool Failed() const { return !outcome.Written() || !found.failures.empty(); }
};

UnitCheck CheckUnit(const ReviewRequest& review, const DataDirectory& data, const UnitTable& units,
                    int k) {
  UnitCheck check;
  check.outcome.number = k;
  check.outcome.unit = units.Entry(k);
  try {
    const UnitEntry& unit = check.outcome.unit;
    RequireSafeUnitCode(unit.UnitCode());
    const MonthRecords records =
        MonthRecords::ReadAll(OpenMonthData(data, unit.FileCode(), review.edition.recordSize));
    check.found = FindingsOf(ReviewUnit(review, records));
  } catch (...) {
    NoteFailure(std::current_exception(), check.outcome);
  }
  return check;
}

std::string RecordColumns(std::uint32_t record, std::uint16_t serialNo, const std::string& name) {
  return "      εγγραφή " + columns::Right(std::to_string(record), 5) + "  α/α " +
         columns::Right(std::to_string(serialNo), 5) + "  " +
         columns::Left(cp737::ToUtf8(name), 30) + "  ";
}

std::string UnitText(const UnitCheck& check) {
  const UnitOutcome& outcome = check.outcome;
  if (!outcome.Written()) return OutcomeLine(outcome) + "\n";
  const std::vector<Finding>& findings = check.found.findings;
  std::string text = UnitLine(outcome.number, outcome.unit) + "  ";
  text += findings.empty() ? std::string("χωρίς ευρήματα")
                           : "ευρήματα " + std::to_string(findings.size()) + ": " +
                                 CountsText(CountsOf(findings));
  if (!check.found.failures.empty())
    text += " · ο υπολογισμός σταματά σε " + std::to_string(check.found.failures.size()) +
            (check.found.failures.size() == 1 ? " εγγραφή" : " εγγραφές");
  text += "\n";
  for (const Finding& finding : findings)
    text +=
        RecordColumns(finding.record, finding.serialNo, finding.name) + CauseText(finding) + "\n";
  for (const FailedRecord& failed : check.found.failures)
    text += RecordColumns(failed.record, failed.serialNo, failed.name) +
            "ο υπολογισμός σταματά: " + FailureText(failed.failure) + "\n";
  return text;
}

// Writes a unit's findings as elements of the JSON array; `first` says whether one came before.
void WriteJson(const UnitCheck& check, const CheckHost& host, bool& first) {
  if (!check.outcome.Written() || !check.found.failures.empty())
    host.err << UnitText(check) << std::flush;
  for (const Finding& finding : check.found.findings) {
    host.out << (first ? "\n  " : ",\n  ") << FindingJson(check.outcome.unit.UnitCode(), finding);
    first = false;
  }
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
  const ReviewRequest review{edition, period, request.category};
  CheckSummary summary;
  summary.chosen = static_cast<int>(chosen.size());
  if (request.json)
    host.out << "[";
  else
    host.out << StartLine(summary.chosen, period) << "\n";
  bool first = true;
  const auto report = [&](const UnitCheck& check) {
    summary.failed += check.Failed() ? 1 : 0;
    summary.withFindings += check.found.findings.empty() ? 0 : 1;
    summary.findings += check.found.findings.size();
    if (request.json)
      WriteJson(check, host, first);
    else
      host.out << UnitText(check) << std::flush;
  };
  // Units are checked side by side and reported in the order of the list.
  const auto workers = static_cast<std::size_t>(WorkersFor(request.jobs, chosen.size()));
  std::deque<std::future<UnitCheck>> running;
  for (const int k : chosen) {
    if (host.stopRequested && host.stopRequested()) {
      summary.stopped = true;
      break;
    }
    if (running.size() == workers) {
      report(running.front().get());
      running.pop_front();
    }
    running.push_back(
        std::async(std::launch::async, [&, k] { return CheckUnit(review, data, units, k); }));
  }
  for (; !running.empty(); running.pop_front()) report(running.front().get());
  host.out << (request.json ? (first ? "]\n" : "\n]\n") : SummaryText(summary)) << std::flush;
  return summary;
}

}  // namespace payroll
