#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "batch/statement_run.h"
#include "core/date_types.h"
#include "platform/clock.h"
#include "report/edition.h"

// The explanation of one unit's statement, record by record, without writing any file.
namespace payroll {

struct ExplainRequest {
  std::string dataDirectory;  // a host path; empty for the current directory
  StaffCategory category = StaffCategory::kTeaching;
  std::optional<PayPeriod> period;  // the month after today's when not given
  UnitChoice unit;                  // exactly one unit
  // A SerialNo, or the start of a surname (code page 737); every record when not given.
  std::optional<std::string> employee;
  bool json = false;
};

// Writes the explanation of the chosen unit to `out` (UTF-8) as it goes, and returns how many
// records it shows; when the employee asked for matches no record, it writes nothing.
// UnitChoiceError when the choice is not one unit of the list; RunError (or UnsafeUnitCode) when
// the unit list or the month file cannot be read.
std::size_t Explain(const Edition& edition, const ExplainRequest& request, const Clock& clock,
                    std::ostream& out);

}  // namespace payroll
