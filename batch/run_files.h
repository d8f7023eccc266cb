#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "core/date_types.h"
#include "data/unit_list.h"
#include "platform/data_directory.h"
#include "report/edition.h"

// The files a statement run reads and those it replaces, known before anything is written.
namespace payroll {

struct RunFiles {
  std::vector<std::string> inputs;   // host paths
  std::vector<std::string> targets;  // host paths
};

// The unit list, and each unit's month file, print file and companion file. The units' codes
// name files (IsSafeUnitCode).
RunFiles FilesOfUnits(const Edition& edition, const DataDirectory& data, const UnitTable& units,
                      const std::vector<int>& chosen, PayPeriod period, StaffCategory category);

// A target of the run that is one of its inputs or another of its targets. The text is UTF-8
// and names both files.
class RunFilesClash : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws RunFilesClash unless every target is a file of its own, compared by identity: what
// exists by its device and number, what does not yet by its resolved directory and name.
void RequireDistinctFiles(const RunFiles& files);

}  // namespace payroll
