/*
 * Lists the paths a run reads and replaces, then compares them by file identity so that a clash is
 * found before any output is written.
 */
#include "batch/run_files.h"

#include <map>

#include "data/file_access.h"
#include "data/file_names.h"
#include "platform/file_identity.h"
#include "report/tax_statement.h"

namespace payroll {

RunFiles FilesOfUnits(const Edition& edition, const DataDirectory& data, const UnitTable& units,
                      const std::vector<int>& chosen, PayPeriod period, StaffCategory category) {
  RunFiles files;
  files.inputs.push_back(UnitListPath(data));
  for (const int k : chosen) {
    const UnitEntry& unit = units.Entry(k);
    const std::string code = unit.UnitCode();
    const std::string fileCode = unit.FileCode();
    files.inputs.push_back(MonthFileOf(data, fileCode));
    files.targets.push_back(PrintFilePath(data, fileCode, kStatementExtension));
    // The print file is named by the file code, the companion by the unit code, year and category;
    // the month plays no part in its name.
    files.targets.push_back(
        CompanionFilePath(data, edition.companionBaseName({code, period.year, category})));
  }
  return files;
}

void RequireDistinctFiles(const RunFiles& files) {
  std::map<FileIdentity, const std::string*> seen;
  // The result of emplace is ignored: two units may read the same month file. The map points into
  // `files`, which outlives it.
  for (const std::string& input : files.inputs) seen.emplace(IdentityOf(input), &input);
  for (const std::string& target : files.targets) {
    // Each target joins the map as well, so a later target is compared with the inputs and with
    // the targets before it.
    const auto [at, added] = seen.emplace(IdentityOfName(target), &target);
    if (!added)
      throw RunFilesClash("το αρχείο " + target + " είναι το ίδιο με το " + *at->second +
                          " / the output " + target + " is the same file as " + *at->second);
  }
}

}  // namespace payroll
