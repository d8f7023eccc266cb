// The real substitutes binaries on a terminal: tmux runs each on the demo installation and the
// test reads the screen and the print file back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/cp737.h"
#include "tests/data/temp_dir.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll {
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

// Polls until the condition holds; false after about ten seconds.
bool Eventually(const std::function<bool()>& condition) {
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

// A tmux server of our own running one program in an 80 x 25 pane.
class TmuxSession {
 public:
  TmuxSession(const fs::path& dir, const std::string& program) {
    static int serial = 0;
    socket_ = "payroll-subs-smoke-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
    const std::string command = "cd " + Quoted(dir.string()) +
                                " && env TERM=xterm-256color LANG=C.UTF-8 PAYROLL_PRINTER=file:" +
                                Quoted((dir / "lpt1.prn").string()) + " " + Quoted(program) +
                                "; echo EXIT=$?; sleep 600";
    Tmux("new-session -d -x 80 -y 25 " + Quoted(command));
    socketPath_ = Tmux("display-message -p '#{socket_path}'");
    while (!socketPath_.empty() && socketPath_.back() == '\n') socketPath_.pop_back();
  }
  // The server leaves its socket file behind.
  ~TmuxSession() {
    Tmux("kill-server");
    std::error_code ignored;
    if (!socketPath_.empty()) fs::remove(socketPath_, ignored);
  }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void SendKeys(const std::string& keys) { Tmux("send-keys " + keys); }
  std::string Screen() { return Tmux("capture-pane -p"); }
  bool WaitFor(const std::string& utf8) {
    return Eventually([&] { return Screen().find(utf8) != std::string::npos; });
  }

 private:
  std::string Tmux(const std::string& args) {
    return Output("tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null");
  }
  std::string socket_;
  std::string socketPath_;
};

struct BinaryCase {
  const char* name;
  const char* binary;
  const char* headingEnd;  // UTF-8: the end of the first column-heading line
};

class SubstitutesSmokeTest : public ::testing::TestWithParam<BinaryCase> {
 protected:
  void SetUp() override {
    if (Output("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root_.Path());
  }

  // Leaves the parameters screen, runs unit 1 and ends at the unit prompt with Esc.
  void RunUnitOne(TmuxSession& session, const fs::path& printFile) {
    session.SendKeys("Escape");
    ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
    session.SendKeys("1 Enter");
    EXPECT_TRUE(Eventually([&] { return fs::exists(printFile); }));
    ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
    session.SendKeys("Escape");
    ASSERT_TRUE(session.WaitFor("EXIT=0")) << session.Screen();
    EXPECT_THAT(session.Screen(), HasSubstr("Ευχαριστούμε για τη συνεργασία"));
  }

  const payroll::testing::TempDir root_;
};

TEST_P(SubstitutesSmokeTest, TeachersUnitOnTheDemoData) {
  const fs::path teachers = root_ / "anapl";
  TmuxSession session(teachers, GetParam().binary);
  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr("Εξοδος    : Εκπαιδευτικοί"));
  RunUnitOne(session, teachers / "PRINTS" / "ΑΝΑΠ01.for");
  const std::string statement =
      cp737::ToUtf8(payroll::testing::ReadAll(teachers / "PRINTS" / "ΑΝΑΠ01.for"));
  EXPECT_THAT(statement, HasSubstr(std::string("ΦΟΡΟΣ ") + GetParam().headingEnd + "\r\n"));
}

TEST_P(SubstitutesSmokeTest, AdministrativeStaffAfterTheCategorySwitch) {
  TmuxSession session(root_ / "anapl", GetParam().binary);
  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitFor("Εξοδος    : Διοικητικοί")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr("danapl"));
  RunUnitOne(session, root_ / "danapl" / "PRINTS" / "ΔΑΝΑΠ01.for");
  // The pay year follows the computer's date.
  const std::vector<std::string> companions = payroll::testing::NamesIn(root_ / "xml");
  ASSERT_EQ(companions.size(), 1u);
  EXPECT_THAT(companions[0], ::testing::MatchesRegex("ΔΑΝΑΠ01 ΣΥΝΟΛΑ [0-9]{4} ΙΚΑ  Διοικ\\.xml"));
}

INSTANTIATE_TEST_SUITE_P(
    Binaries, SubstitutesSmokeTest,
    ::testing::Values(BinaryCase{"Substitutes", PAYROLL_SUBSTITUTES_BINARY,
                                 " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΑΡΙΘΜ"},
                      BinaryCase{"SubstitutesFb", PAYROLL_SUBSTITUTES_FB_BINARY,
                                 " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΟΙΚΟΓΕΝ"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace payroll
