/*
 * Runs one unit from its open month file to a closed report and gathers the counts of the run. The
 * listing supplies the record counts before the computation, the report its line counts after
 * closing.
 */
#include "report/unit_statement.h"

#include <vector>

#include "core/text.h"

namespace payroll {

RunSummary WriteStatement(Report& report, RecordFile monthFile,
                          std::span<StatementWriter* const> others) {
  const ReportRequest& request = report.Request();
  const Edition& edition = request.edition;
  RunSummary summary;
  summary.printFile = report.PrintFileName();
  report.Open();
  {
    // The enclosing block ends the pipeline, which was built on monthFile, before that file is
    // closed.
    const StatementPipeline pipeline(monthFile, edition.fields);
    const Listing& listing = pipeline.Listed();
    summary.recordsRead = listing.Records();
    summary.zeroOrderNumbers = listing.PassedOver(Omission::kZeroOrderNumber);
    summary.repeatedOrderNumbers = listing.PassedOver(Omission::kRepeatedOrderNumber);
    // With 50 records, 2 numbered zero and 3 repeated, 45 remain.
    summary.employeesComputed =
        summary.recordsRead - summary.zeroOrderNumbers - summary.repeatedOrderNumbers;
    std::vector<StatementWriter*> writers = {&report};
    writers.insert(writers.end(), others.begin(), others.end());
    // The line text is built by a const member of the report into the string it is handed, apart
    // from the writing.
    pipeline.Run({request.computePool, edition, request.rules,
                  [&report](std::string_view name, const StatementFigures& figures,
                            std::string& out) { report.AppendLineText(name, figures, out); }},
                 writers);
  }
  monthFile.Close();
  report.Close();
  summary.linesListed = report.LinesPrinted();
  summary.negativeMonthlyBases = report.NegativeBases();
  summary.periodTitle =
      summary.employeesComputed > 0 ? PeriodTitle(request.rules.Period()) : request.periodTitle;
  return summary;
}

}  // namespace payroll
