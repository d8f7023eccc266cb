/*
 * Turns window-size signals into callbacks on a separate thread. The handler writes one byte to a
 * pipe; the thread sleeps in poll, empties the pipe and calls back, so signals close together may
 * share one call.
 */
#include "platform/terminal_resize.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>

namespace payroll::terminal {
namespace {

volatile std::sig_atomic_t gWakeDescriptor = -1;

void OnResize(int) {
  const int saved = errno;
  const char byte = 'r';
  // A full pipe already holds a wake-up.
  [[maybe_unused]] const ssize_t written = write(gWakeDescriptor, &byte, 1);
  errno = saved;
}

void Drain(int fd) {
  char bytes[64];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

std::optional<TerminalSize> CurrentTerminalSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return std::nullopt;
  return TerminalSize{size.ws_row, size.ws_col};
}

ResizeWatcher::ResizeWatcher(std::function<void()> onResize) : onResize_(std::move(onResize)) {
  // Non-blocking at both ends: the handler cannot stall on a full pipe, and Drain stops once it is
  // empty.
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "resize watcher");
  gWakeDescriptor = wake_[1];
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnResize;
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &previous_);
  thread_ = std::thread([this] { Watch(); });
}

ResizeWatcher::~ResizeWatcher() {
  sigaction(SIGWINCH, &previous_, nullptr);
  // Set before the wake-up byte, so that the woken thread sees it and leaves.
  closing_ = true;
  OnResize(SIGWINCH);
  thread_.join();
  gWakeDescriptor = -1;
  close(wake_[0]);
  close(wake_[1]);
}

void ResizeWatcher::Watch() {
  pollfd wake{wake_[0], POLLIN, 0};
  for (;;) {
    if (poll(&wake, 1, -1) < 0 && errno != EINTR) return;
    // Emptied before the callback, so that a resize during it leaves a byte for another round.
    Drain(wake_[0]);
    if (closing_) return;
    onResize_();
  }
}

}  // namespace payroll::terminal
