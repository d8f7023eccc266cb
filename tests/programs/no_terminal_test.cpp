// Started without arguments and without a terminal (cron, a pipe, /dev/null), a program ends at
// once with a message on standard error instead of waiting for a screen no one sees.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::NamesIn;
using payroll::testing::ReadAll;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kGreek = "το πρόγραμμα οθόνης θέλει τερματικό";
constexpr const char* kEnglish = "the interactive program needs a terminal";

// The demo installation, with the names in its teachers' directory and its PRINTS folder before
// the program starts: the program must leave both as they were.
class NoTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root_.Path());
    before_ = Names();
  }
  fs::path Teachers() const { return root_ / "sxoleia"; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names = NamesIn(Teachers());
    for (const std::string& name : NamesIn(Teachers() / "PRINTS"))
      names.push_back("PRINTS/" + name);
    return names;
  }
  void ExpectNothingTouched() const { EXPECT_EQ(Names(), before_); }

  payroll::testing::TempDir root_;
  std::vector<std::string> before_;
};

// Standard output is a pipe and standard input /dev/null. `timeout` ends a program that waits.
TEST_F(NoTerminalTest, EndsAtOnceWithStandardOutputAPipe) {
  const fs::path err = root_ / "err.txt";
  const std::string command = "cd '" + Teachers().string() + "' && timeout 20 '" +
                              PAYROLL_SCHOOLS_BINARY + "' </dev/null 2>'" + err.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  for (int c; (c = std::fgetc(pipe)) != EOF;) out += static_cast<char>(c);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_THAT(out, IsEmpty());
  const std::string message = ReadAll(err);
  EXPECT_THAT(message, HasSubstr(std::string("payroll-schools: ") + kGreek));
  EXPECT_THAT(message, HasSubstr(kEnglish));
  ExpectNothingTouched();
}

// On a terminal with only one of the two streams elsewhere: the message shows on the terminal.
struct OneSideCase {
  const char* name;
  bool outputToFile;  // else input from /dev/null
  friend void PrintTo(const OneSideCase& c, std::ostream* os) { *os << c.name; }
};

class OneSideTest : public NoTerminalTest, public ::testing::WithParamInterface<OneSideCase> {};

TEST_P(OneSideTest, EndsAtOnceWhenEitherStreamIsNoTerminal) {
  if (!payroll::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const fs::path out = root_ / "out.txt";
  const std::string redirection =
      GetParam().outputToFile ? ">'" + out.string() + "'" : "</dev/null";
  payroll::testing::TmuxSession session(Teachers(), PAYROLL_SCHOOLS_BINARY, redirection);
  ASSERT_TRUE(session.WaitFor("EXIT=1")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr(kGreek));
  if (GetParam().outputToFile) {
    EXPECT_THAT(ReadAll(out), IsEmpty());
  }
  ExpectNothingTouched();
}

INSTANTIATE_TEST_SUITE_P(Streams, OneSideTest,
                         ::testing::Values(OneSideCase{"InputFromDevNull", false},
                                           OneSideCase{"OutputToAFile", true}),
                         ::payroll::test::CaseName{});

}  // namespace
}  // namespace payroll::test
