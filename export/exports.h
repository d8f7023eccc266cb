#pragma once

#include <optional>
#include <string>
#include <vector>

#include "export/statement_rows.h"
#include "platform/files_output.h"
#include "report/edition.h"

// The spreadsheets of a statement run: one workbook with a sheet per written unit, and a CSV
// file per written unit, fed with each unit's lines as the statement lists them.
namespace payroll {

// Host paths; empty for none.
struct ExportTargets {
  std::string workbook;      // the .xlsx file
  std::string csvDirectory;  // where CODE.csv goes, created when missing
  bool Any() const { return !workbook.empty() || !csvDirectory.empty(); }
};

struct ExportSummary {
  int sheets = 0;
  int csvFiles = 0;
};

// Made before the run, so that a target that cannot be written is found before the statements
// are: the workbook's temporary file is created beside it and the CSV directory when it is
// missing. Every failure is a RunError with the DOS code of the fault.
class StatementExport {
 public:
  StatementExport(ExportTargets targets, const ChildrenColumn& childrenColumn);

  // A written unit's lines; the units in the order of the unit list.
  void Add(UnitRows unit);
  // Writes the workbook and the CSV files; each replaces an earlier file only once it is whole.
  // Without units nothing is written and an earlier workbook stays as it was.
  ExportSummary Write();

 private:
  int WriteCsvFiles() const;

  ExportTargets targets_;
  const ChildrenColumn& childrenColumn_;
  std::optional<OutputFile> workbook_;
  std::vector<UnitRows> units_;
};

}  // namespace payroll
