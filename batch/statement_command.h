#pragma once

#include <exception>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "batch/run_status.h"
#include "batch/statement_run.h"
#include "export/exports.h"

// The statement run and the unit list of a command line, once its options are read.
namespace payroll {

// What a statement run without the screen uses of its host.
struct StatementHost {
  const Clock& clock;
  std::ostream& out;       // the unit lines (UTF-8)
  std::ostream* progress;  // where the progress bar goes; none when null
  std::function<bool()> stopRequested;
};

// Thrown when the spreadsheets cannot be written, with the Greek text of the failure (UTF-8).
class ExportFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The Greek text (UTF-8) of a failure, with the host's explanation.
std::string FailureText(const std::exception_ptr& failure);

// The statements of the chosen units, then the spreadsheets of the targets: these are opened
// before the first statement, so that a bad target fails before the run, and written once every
// unit has ended, and only then: a run stopped before the first of them is replaced leaves the
// earlier ones as they were. A stop asked for at any moment gives the status of a stopped run.
// Returns the status (command_status).
int WriteStatements(const Edition& edition, const BatchRequest& request,
                    const ExportTargets& targets, const StatementHost& host);

// The unit list with the numbers and the clearing officers.
int ListUnits(std::ostream& out, const DataDirectory& data);

}  // namespace payroll
