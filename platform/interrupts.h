#pragma once

// Ctrl-C in a run without the screen, where the terminal is not in raw mode and the host sends
// an interrupt signal.
namespace payroll {

// While it exists, the first interrupt is only noted, for the run to stop at a point of its
// choosing; the handler is then gone, so a second interrupt ends the process at once as the
// host's default does. The previous handling comes back when it is destroyed. One at a time.
class InterruptRequests {
 public:
  InterruptRequests();
  ~InterruptRequests();
  InterruptRequests(const InterruptRequests&) = delete;
  InterruptRequests& operator=(const InterruptRequests&) = delete;

  // Whether an interrupt has come since the handler was installed.
  bool StopRequested() const;
};

}  // namespace payroll
