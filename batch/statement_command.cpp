#include "batch/statement_command.h"

#include "batch/exporting_observer.h"
#include "batch/run_report.h"
#include "core/cp737.h"
#include "core/exit_state.h"
#include "core/text.h"

namespace payroll {
namespace {

constexpr const char* kNoneWritten =
    "δε γράφτηκαν τα λογιστικά φύλλα / the spreadsheets were not written: ";
constexpr const char* kSomeWritten =
    "δε γράφτηκαν όλα τα λογιστικά φύλλα / not all the spreadsheets were written: ";

// A step of the spreadsheets; its failure becomes ExportFailed, which says whether an earlier
// target, or a file of the failing sink, was already replaced.
template <class Step>
auto Exporting(Step step, bool someWritten = false) {
  try {
    return step();
  } catch (const CommitFailed& e) {
    throw ExportFailed((someWritten || e.Replaced() > 0 ? kSomeWritten : kNoneWritten) +
                       std::string(e.what()) + ": " + FailureText(e.Fault()));
  } catch (const std::exception&) {
    throw ExportFailed((someWritten ? kSomeWritten : kNoneWritten) +
                       FailureText(std::current_exception()));
  }
}

// The line of each target goes out as soon as it is written, so that a later failure leaves
// the account of what was replaced.
void CommitAll(const StatementSinks& sinks, std::ostream& out) {
  bool someWritten = false;
  for (const auto& sink : sinks) {
    out << Exporting([&] { return sink->Commit(); }, someWritten);
    someWritten = true;
  }
}

void PrepareAll(const StatementSinks& sinks) {
  for (const auto& sink : sinks) Exporting([&] { sink->Prepare(); });
}

std::string AbandonAll(const StatementSinks& sinks) {
  std::string lines;
  for (const auto& sink : sinks) lines += sink->Abandon();
  return lines;
}

}  // namespace

std::string FailureText(const std::exception_ptr& failure) {
  return cp737::ToUtf8(ExitMessage(ExitStateOf(failure))) + " (" + FailureDetail(failure) + ")";
}

int WriteStatements(const Edition& edition, const BatchRequest& request,
                    const ExportTargets& targets, const StatementHost& host) {
  const StatementSinks sinks = Exporting([&] { return SinksFor(targets, edition.childrenColumn); });
  BatchReport report(host.out, host.progress, host.stopRequested);
  ExportingObserver exporting(report, sinks);
  BatchRequest run = request;
  if (!sinks.empty()) run.rows = &exporting.Feed();
  BatchSummary summary = RunStatements(edition, run, host.clock, exporting);
  report.Finish(summary);
  // A stop asked for before a spreadsheet is replaced leaves them all as they were; once one is,
  // the others follow, so that they stay one run's, and the run still ends as stopped.
  if (!summary.stopped && !sinks.empty()) {
    PrepareAll(sinks);
    summary.stopped = report.StopRequested();
  }
  if (summary.stopped) {
    host.out << AbandonAll(sinks);
    return command_status::kStopped;
  }
  CommitAll(sinks, host.out);
  if (report.StopRequested()) return command_status::kStopped;
  return summary.AllWritten() ? command_status::kDone : command_status::kUnitFailed;
}

int ListUnits(std::ostream& out, const DataDirectory& data) {
  const UnitTable units = UnitsOf(data);
  for (int k = 1; k <= units.UnitCount(); ++k)
    out << UnitLine(k, units.Entry(k)) << "  "
        << cp737::ToUtf8(TrimRight(units.Entry(k).ClearingOfficer())) << "\n";
  return command_status::kDone;
}

}  // namespace payroll
