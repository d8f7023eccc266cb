// The real payroll-schools binary on a terminal: tmux runs it on the demo installation and the
// test reads the screen back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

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
using payroll::testing::ScreenRows;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::StartsWith;

// Started without arguments, and with a month and paper chosen on the command line.
struct SmokeCase {
  const char* name;
  const char* arguments;
  // The line that shows what the program started with: the printer when no arguments are given,
  // the paper when "--paper wide" is.
  const char* parameters;  // a line of the parameters screen
  const char* written;     // a file the run of unit 1 writes, under the installation
};

class TerminalSmokeTest : public ::testing::TestWithParam<SmokeCase> {};

// Esc leaves the parameters screen for the unit prompt, "1" and Enter run unit 1, and Esc at the
// prompt ends the program. Each key is sent only after the text of its screen has appeared, since
// a key sent too early could land on the screen before. Those waits are assertions, so a screen
// that does not come stops the test there.
TEST_P(TerminalSmokeTest, ChoosesAUnitOnTheDemoDataAndEndsWithTheThanks) {
  if (!payroll::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  // Declared before the session and so destroyed after it: the directory the program runs in
  // outlives the session object.
  const payroll::testing::TempDir root;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root.Path());
  payroll::testing::TmuxSession session(root / "sxoleia", PAYROLL_SCHOOLS_BINARY,
                                        GetParam().arguments);

  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr(GetParam().parameters));
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("1 Enter");
  // The prompt may still be on the screen from before the run, so the next wait alone could pass
  // at once. The file shows first that the run got as far as writing.
  EXPECT_TRUE(payroll::testing::Eventually([&] { return fs::exists(root / GetParam().written); }));
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("EXIT=0")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr("Ευχαριστούμε για τη συνεργασία"));
}

// The year 2031 in the second file name follows from --period 2031-03, so that case checks the
// month through the file and the paper through the screen.
INSTANTIATE_TEST_SUITE_P(
    Starts, TerminalSmokeTest,
    ::testing::Values(SmokeCase{"WithoutArguments", "", "Εκτυπωτής : Epson Mode",
                                "sxoleia/PRINTS/9051001.for"},
                      SmokeCase{"WithMonthAndPaper", "--period 2031-03 --paper wide",
                                "Χαρτί     : Φαρδύ", "xml/9051001 ΣΥΝΟΛΑ 2031.xml"}),
    ::payroll::test::CaseName{});

// Alt combinations are not Esc anywhere, and the keypad in application mode types its digits.
TEST(TerminalKeysTest, AltCombinationsAreIgnoredAndTheKeypadTypesDigits) {
  if (!payroll::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const payroll::testing::TempDir root;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root.Path());
  const fs::path statement = root / "sxoleia/PRINTS/9051001.for";
  payroll::testing::TmuxSession session(root / "sxoleia", PAYROLL_SCHOOLS_BINARY);
  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  // tmux sends M-d as the escape byte followed by "d". Were that taken for Esc, the real Escape
  // after it would reach the unit prompt and end the program.
  session.SendKeys("M-d Escape");
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  // Were M-1 to type its digit, the prompt would hold 11 instead of the keypad's 1, and the entry
  // would no longer be unit 1.
  session.SendKeys("M-= M-1 M-a M-x KP1 KPEnter");
  ASSERT_TRUE(payroll::testing::Eventually([&] { return fs::exists(statement); }))
      << session.Screen();
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  // Without the removal, the check after the second run would pass on the file that the first one
  // left.
  fs::remove(statement);
  // Enter on the empty prompt opens the list of units, recognised by "Home / End". M-x must do
  // nothing there, and Enter then takes the first row, unit 1 again, which writes the same file.
  session.SendKeys("Enter");
  ASSERT_TRUE(session.WaitFor("Home / End")) << session.Screen();
  session.SendKeys("M-x Enter");
  EXPECT_TRUE(payroll::testing::Eventually([&] { return fs::exists(statement); }))
      << session.Screen();
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("EXIT=0")) << session.Screen();
}

// The host's signals to end end the program through the exit screen, each with its message.
struct EndSignalCase {
  const char* name;
  int signal;
  const char* message;
  const char* status;
};

class TerminalEndSignalTest : public ::testing::TestWithParam<EndSignalCase> {};

TEST_P(TerminalEndSignalTest, EndsThroughTheExitScreen) {
  if (!payroll::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const payroll::testing::TempDir root;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root.Path());
  payroll::testing::TmuxSession session(root / "sxoleia", PAYROLL_SCHOOLS_BINARY);
  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  const pid_t program = session.ProgramPid();
  // kill with 0 would signal the test's own process group, and with -1 every process it may
  // signal, so without a real pid the test must stop here.
  ASSERT_GT(program, 0);
  kill(program, GetParam().signal);
  // The status can only be known once the program is over, so the screen read next is the one it
  // left behind.
  ASSERT_TRUE(session.WaitFor(GetParam().status)) << session.Screen();
  const std::vector<std::string> rows = ScreenRows(session.Screen());
  ASSERT_GE(rows.size(), 20u);
  // Index 19 is row 20. The borders right beside the message show that the box holds this text and
  // nothing more on that row.
  EXPECT_THAT(rows[19], HasSubstr(std::string("║ ") + GetParam().message + " ║"));
}

// The statuses follow the shell's rule of 128 plus the signal number: SIGTERM is 15 and gives 143,
// SIGHUP is 1 and gives 129.
INSTANTIATE_TEST_SUITE_P(
    Signals, TerminalEndSignalTest,
    ::testing::Values(EndSignalCase{"Term", SIGTERM, "Τερματισμός από το σύστημα", "EXIT=143"},
                      EndSignalCase{"HangUp", SIGHUP, "Το τερματικό έκλεισε", "EXIT=129"}),
    CaseName{});

TEST(TerminalUnknownTest, AnUnknownTermIsRefusedInGreekAndEnglish) {
  if (!payroll::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const payroll::testing::TempDir root;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root.Path());
  // The fourth argument sets the environment of the program. No key is sent, because it has to end
  // by itself with status 1.
  payroll::testing::TmuxSession session(root / "sxoleia", PAYROLL_SCHOOLS_BINARY, "",
                                        "TERM=foobar");
  ASSERT_TRUE(session.WaitFor("EXIT=1")) << session.Screen();
  const std::string screen = session.Screen();
  EXPECT_THAT(screen, HasSubstr("δε γνωρίζω τον τύπο τερματικού \"foobar\""));
  EXPECT_THAT(screen, HasSubstr("unknown terminal type \"foobar\""));
}

// The exit screen stays after the end with its colours, and the shell goes on at the cursor that
// the screen put at column 1 of row 24.
TEST(TerminalFinalScreenTest, KeepsItsColoursAndTheCursorOnRow24) {
  if (!payroll::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const payroll::testing::TempDir root;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root.Path());
  payroll::testing::TmuxSession session(root / "sxoleia", PAYROLL_SCHOOLS_BINARY);
  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("EXIT=0")) << session.Screen();

  const std::vector<std::string> rows = ScreenRows(session.Screen());
  ASSERT_GE(rows.size(), 24u);
  EXPECT_THAT(rows[0], StartsWith("Υπολογισμός φόρου Οκτωβρίου-Δεκεμβρίου"));
  EXPECT_THAT(rows[19], HasSubstr("║ Ευχαριστούμε για τη συνεργασία ║"));
  // The shell's text at the very start of row 24 gives away where the program left the cursor.
  EXPECT_THAT(rows[23], StartsWith("EXIT=0"));

  const std::vector<std::string> coloured = ScreenRows(session.ScreenWithAttributes());
  ASSERT_GE(coloured.size(), 20u);
  using payroll::testing::RenditionBefore;
  // The title in black on cyan; the message bright white on red, blinking.
  EXPECT_THAT(RenditionBefore(coloured[0], "Υπολογισμός"), IsSupersetOf({30, 46}));
  // The numbers are SGR codes: 30 and 46 are black on cyan, 5 is blink, 97 bright white and 41 a
  // red background. A superset is enough, so further codes before the text do no harm.
  EXPECT_THAT(RenditionBefore(coloured[19], "Ευχαριστούμε"), IsSupersetOf({5, 97, 41}));
}

}  // namespace
}  // namespace payroll::test
