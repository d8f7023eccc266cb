// The real payroll-schools binary on a terminal: tmux runs it on the demo installation and the
// test reads the screen back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/data/temp_dir.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs a command line of fixed words (the paths come from the test itself) and returns its
// standard output.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  while (const std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

std::string Quoted(const std::string& text) {
  return "'" + text + "'";
}

class TmuxSession {
 public:
  TmuxSession() : socket_("payroll-smoke-" + std::to_string(getpid())) {}
  // The server leaves its socket file behind.
  ~TmuxSession() {
    Tmux("kill-server");
    std::error_code ignored;
    if (!socketPath_.empty()) fs::remove(socketPath_, ignored);
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void Start(const fs::path& dir, const std::string& program) {
    const std::string command = "cd " + Quoted(dir.string()) +
                                " && env TERM=xterm-256color LANG=C.UTF-8 PAYROLL_PRINTER=file:" +
                                Quoted((dir / "lpt1.prn").string()) + " " + Quoted(program) +
                                "; echo EXIT=$?; sleep 600";
    Tmux("new-session -d -x 80 -y 25 " + Quoted(command));
    socketPath_ = Tmux("display-message -p '#{socket_path}'");
    while (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
  }
  void SendKeys(const std::string& keys) { Tmux("send-keys " + keys); }
  std::string Screen() { return Tmux("capture-pane -p"); }
  // Polls the pane until it shows the text; false after about ten seconds.
  bool WaitFor(const std::string& utf8) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(utf8) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string Tmux(const std::string& args) {
    return Output("tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null");
  }
  std::string socket_;
  std::string socketPath_;
};

bool WaitForFile(const fs::path& file) {
  for (int i = 0; i < 200; ++i) {
    if (fs::exists(file)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(TerminalSmokeTest, ChoosesAUnitOnTheDemoDataAndEndsWithTheThanks) {
  if (Output("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  const payroll::testing::TempDir root;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root.Path());
  const fs::path teachers = root / "sxoleia";
  TmuxSession session;
  session.Start(teachers, PAYROLL_SCHOOLS_BINARY);

  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr("Εκτυπωτής : Epson Mode"));
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("1 Enter");
  EXPECT_TRUE(WaitForFile(teachers / "PRINTS" / "9051001.for"));
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("EXIT=0")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr("Ευχαριστούμε για τη συνεργασία"));
}

}  // namespace
}  // namespace payroll::test
