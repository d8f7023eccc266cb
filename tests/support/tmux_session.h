// A tmux server of a test's own running one program in an 80 x 25 pane, for smoke tests of the
// real binaries on a terminal.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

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

// The rows of a screen as capture-pane gives it.
inline std::vector<std::string> ScreenRows(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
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

// The parameters of the select-graphic-rendition sequences ("ESC [ 5;97 m") that stand right
// before `text` in a line of ScreenWithAttributes, blanks between them allowed.
inline std::set<int> RenditionBefore(const std::string& line, const std::string& text) {
  std::set<int> parameters;
  std::size_t end = line.find(text);
  if (end == std::string::npos) return parameters;
  while (end > 0 && line[end - 1] == ' ') --end;
  while (end > 0 && line[end - 1] == 'm') {
    const std::size_t start = line.rfind("\x1b[", end - 1);
    if (start == std::string::npos) break;
    const std::string list = line.substr(start + 2, end - 1 - (start + 2));
    if (list.find_first_not_of("0123456789;") != std::string::npos) break;
    for (std::size_t at = 0; at < list.size();) {
      const std::size_t semicolon = std::min(list.find(';', at), list.size());
      if (semicolon > at) parameters.insert(std::stoi(list.substr(at, semicolon - at)));
      at = semicolon + 1;
    }
    end = start;
  }
  return parameters;
}

// The program runs in `dir` with a UTF-8 locale and the printer port on dir/lpt1.prn, its
// streams redirected as the shell words `redirection` say ("</dev/null"), the variables of
// `environment` ("TERM=dumb") set over those, and under `launcher` when one is given ("wine");
// when it ends, the pane shows "EXIT=" and its exit status.
class TmuxSession {
 public:
  TmuxSession(const std::filesystem::path& dir, const std::string& program,
              const std::string& redirection = {}, const std::string& environment = {},
              const std::string& launcher = {}) {
    static int serial = 0;
    socket_ = "payroll-smoke-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    const std::string command = "cd " + Quoted(dir.string()) +
                                " && env TERM=xterm-256color LANG=C.UTF-8 PAYROLL_PRINTER=file:" +
                                Quoted((dir / "lpt1.prn").string()) + " " + environment + " " +
                                launcher + " " + Quoted(program) + " " + redirection +
                                "; echo EXIT=$?; sleep 600";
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
  // The screen with the escape sequences of its colours and attributes.
  std::string ScreenWithAttributes() { return Tmux("capture-pane -p -e"); }
  // The program's process id (the pane's shell started it); 0 once it has ended.
  pid_t ProgramPid() {
    const std::string shell = Tmux("display-message -p '#{pane_pid}'");
    const std::string pid = shell.substr(0, shell.find('\n'));
    std::ifstream children("/proc/" + pid + "/task/" + pid + "/children");
    pid_t program = 0;
    children >> program;
    return program;
  }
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
