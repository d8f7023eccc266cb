#pragma once

#include <signal.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace payroll::terminal {

struct TerminalSize {
  int rows;
  int columns;
};

// The size of the terminal on standard output now; nothing when it does not say.
std::optional<TerminalSize> CurrentTerminalSize();

// Notices every change of the terminal's size (SIGWINCH) as it happens, also while the program
// is busy and reads no key, and calls onResize on a thread of its own each time. The signal
// handler only wakes that thread. Only one may exist at a time; the previous handler is put
// back when it goes.
class ResizeWatcher {
 public:
  explicit ResizeWatcher(std::function<void()> onResize);
  ~ResizeWatcher();
  ResizeWatcher(const ResizeWatcher&) = delete;
  ResizeWatcher& operator=(const ResizeWatcher&) = delete;

 private:
  void Watch();

  std::function<void()> onResize_;
  int wake_[2] = {-1, -1};
  struct sigaction previous_ {};
  std::atomic<bool> closing_{false};
  std::thread thread_;
};

}  // namespace payroll::terminal
