// A tmux server of a test's own running one program in an 80 x 25 pane, for smoke tests of the
// real binaries on a terminal.
#pragma once

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

namespace payroll::testing {

// Runs a command line of fixed words (the paths come from the test itself) and returns its
// standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

inline bool TmuxInstalled() {
  return !CommandOutput("command -v tmux").empty();
}

// Polls until the condition holds; false after about ten seconds.
inline bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

// The program runs in `dir` with a UTF-8 locale and the printer port on dir/lpt1.prn, its
// streams redirected as the shell words `redirection` say ("</dev/null"); when it ends, the pane
// shows "EXIT=" and its exit status.
class TmuxSession {
 public:
  TmuxSession(const std::filesystem::path& dir, const std::string& program,
              const std::string& redirection = {}) {
    static int serial = 0;
    socket_ = "payroll-smoke-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    const std::string command = "cd " + Quoted(dir.string()) +
                                " && env TERM=xterm-256color LANG=C.UTF-8 PAYROLL_PRINTER=file:" +
                                Quoted((dir / "lpt1.prn").string()) + " " + Quoted(program) + " " +
                                redirection + "; echo EXIT=$?; sleep 600";
    Tmux("new-session -d -x 80 -y 25 " + Quoted(command));
    socketPath_ = Tmux("display-message -p '#{socket_path}'");
    while (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
  }
  // The server leaves its socket file behind.
  ~TmuxSession() {
    Tmux("kill-server");
    std::error_code ignored;
    if (!socketPath_.empty()) std::filesystem::remove(socketPath_, ignored);
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void SendKeys(const std::string& keys) { Tmux("send-keys " + keys); }
  std::string Screen() { return Tmux("capture-pane -p"); }
  bool WaitFor(const std::string& utf8) {
    return Eventually([&] { return Screen().find(utf8) != std::string::npos; });
  }

 private:
  static std::string Quoted(const std::string& text) { return "'" + text + "'"; }
  std::string Tmux(const std::string& args) {
    return CommandOutput("tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null");
  }

  std::string socket_;
  std::string socketPath_;
};

}  // namespace payroll::testing
