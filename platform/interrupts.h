#pragma once

// Ctrl-C in a run without the screen, where the terminal is not in raw mode and the host sends
// an interrupt signal.
namespace payroll {

// The status of a process ended by a second interrupt, as of any run stopped by Ctrl-C.
inline constexpr int kInterruptedStatus = 255;

// While it exists, the first interrupt is only noted, for the run to stop at a point of its
// choosing; a second one ends the process at once with kInterruptedStatus. The previous
// handling comes back when it is destroyed. One at a time.
class InterruptRequests {
 public:
  InterruptRequests();
  ~InterruptRequests();
  InterruptRequests(const InterruptRequests&) = delete;
  InterruptRequests& operator=(const InterruptRequests&) = delete;

  // Whether an interrupt has come since the handler was installed.
  bool StopRequested() const;
};

// A closed standard output (a pipe whose reader has gone) becomes a failed write instead of
// ending the process, so that the run can finish its files and say so in its status.
void KeepRunningWhenOutputCloses();

}  // namespace payroll
