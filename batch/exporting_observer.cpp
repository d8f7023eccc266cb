#include "batch/exporting_observer.h"

namespace payroll {

namespace {

constexpr std::string_view kNoneWritten = " · δε γράφτηκε, καμία υπηρεσία δε γράφτηκε\n";
constexpr std::string_view kStopped = " · δε γράφτηκε, η εκτέλεση διακόπηκε\n";

}  // namespace

std::string ExportLines(const ExportSummary& summary, const ExportTargets& shown) {
  std::string lines;
  if (!shown.workbook.empty())
    lines += "Βιβλίο εργασίας " + shown.workbook +
             (summary.sheets > 0 ? " · φύλλα " + std::to_string(summary.sheets) + "\n"
                                 : std::string(kNoneWritten));
  if (!shown.csvDirectory.empty())
    lines += "Αρχεία CSV " + shown.csvDirectory +
             (summary.csvFiles > 0 ? " · " + std::to_string(summary.csvFiles) + "\n"
                                   : std::string(kNoneWritten));
  return lines;
}

std::string StoppedExportLines(const ExportTargets& shown) {
  std::string lines;
  if (!shown.workbook.empty()) lines += "Βιβλίο εργασίας " + shown.workbook + std::string(kStopped);
  if (!shown.csvDirectory.empty())
    lines += "Αρχεία CSV " + shown.csvDirectory + std::string(kStopped);
  return lines;
}

void ExportingObserver::Finished(const UnitOutcome& outcome) {
  if (outcome.Written())
    exports_.Add({outcome.unit.UnitCode(), outcome.lines, outcome.unit.UnitName(), period_});
  next_.Finished(outcome);
}

}  // namespace payroll
