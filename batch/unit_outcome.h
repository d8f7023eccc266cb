#pragma once

#include <string>
#include <vector>

#include "analysis/findings.h"
#include "data/records.h"
#include "export/statement_rows.h"

namespace payroll {

// What became of one unit of a run without the screen.
struct UnitOutcome {
  int number = 0;  // position in the unit list
  UnitEntry unit;
  // Written: the print file's host path relative to the data directory, and the employees listed.
  std::string printFile;
  int employeesListed = 0;
  // Skipped: the Greek message (code page 737) and the host's explanation (UTF-8, may be empty).
  std::string failure;
  std::string detail;
  // What a data check would find, counted by the same run.
  CauseCounts findings;
  bool Written() const { return failure.empty(); }
};

}  // namespace payroll
