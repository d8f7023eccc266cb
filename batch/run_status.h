#pragma once

// Process statuses of a command-line run.
namespace payroll::command_status {

inline constexpr int kDone = 0;
inline constexpr int kUnitFailed = 1;  // a unit was skipped, or the run could not start
inline constexpr int kBadUsage = 2;    // an unknown option or a bad value
inline constexpr int kFindings = 3;    // --check found records the statement leaves out
// The run did its work, but its report could not be written to standard output (a closed pipe).
inline constexpr int kReportNotWritten = 4;
inline constexpr int kStopped = 255;  // Ctrl-C, as the interactive program's Ctrl-Break

}  // namespace payroll::command_status
