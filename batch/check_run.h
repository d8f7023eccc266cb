#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "batch/statement_run.h"
#include "core/date_types.h"
#include "platform/clock.h"
#include "report/edition.h"

// The data check of many units: every record the statement would leave out, and those it would
// list with a negative month, without writing any file.
namespace payroll {

struct CheckRequest {
  std::string dataDirectory;  // a host path; empty for the current directory
  StaffCategory category = StaffCategory::kTeaching;
  std::optional<PayPeriod> period;  // the month after today's when not given
  UnitChoice units;
  bool json = false;
  int jobs = 0;  // units checked at once; 0 for one per processor
};

struct CheckSummary {
  int chosen = 0;
  int withFindings = 0;
  int failed = 0;  // units not read, or with a record whose computation stops
  std::uint64_t findings = 0;
  bool stopped = false;
};

// What a check writes to and asks of its host.
struct CheckHost {
  const Clock& clock;
  std::ostream& out;  // the findings: Greek lines, or a JSON array
  std::ostream& err;  // with JSON, what keeps a unit from being checked
  std::function<bool()> stopRequested;
};

// Checks every chosen unit, in the order of the unit list. UnitChoiceError and RunError as
// RunStatements throws them.
CheckSummary RunCheck(const Edition& edition, const CheckRequest& request, const CheckHost& host);

}  // namespace payroll
