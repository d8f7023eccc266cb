#include "batch/statement_command.h"

#include "batch/exporting_observer.h"
#include "batch/run_report.h"
#include "core/cp737.h"
#include "core/exit_state.h"
#include "core/text.h"

namespace payroll {
namespace {

// A step of the spreadsheets; its failure becomes ExportFailed.
template <class Step>
auto Exporting(Step step) {
  try {
    return step();
  } catch (const std::exception& e) {
    throw ExportFailed("δε γράφτηκαν τα λογιστικά φύλλα / the spreadsheets were not written: " +
                       FailureText(e));
  }
}

std::string CommitAll(const StatementSinks& sinks) {
  std::string lines;
  for (const auto& sink : sinks) lines += Exporting([&] { return sink->Commit(); });
  return lines;
}

std::string AbandonAll(const StatementSinks& sinks) {
  std::string lines;
  for (const auto& sink : sinks) lines += sink->Abandon();
  return lines;
}

}  // namespace

std::string FailureText(const std::exception& e) {
  const ExitState state = ExitStateOf(std::current_exception());
  return cp737::ToUtf8(ExitMessage(state)) + " (" + e.what() + ")";
}

int WriteStatements(const Edition& edition, const BatchRequest& request,
                    const ExportTargets& targets, const StatementHost& host) {
  const StatementSinks sinks = Exporting([&] { return SinksFor(targets, edition.childrenColumn); });
  BatchReport report(host.out, host.progress, host.stopRequested);
  ExportingObserver exporting(report, sinks);
  BatchRequest run = request;
  run.keepLines = !sinks.empty();
  const BatchSummary summary = RunStatements(edition, run, host.clock, exporting);
  report.Finish(summary);
  if (summary.stopped) {
    host.out << AbandonAll(sinks);
    return command_status::kStopped;
  }
  host.out << CommitAll(sinks);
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
