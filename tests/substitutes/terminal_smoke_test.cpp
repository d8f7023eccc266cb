// The real substitutes binaries on a terminal: tmux runs each on the demo installation and the
// test reads the screen and the print file back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using payroll::testing::Eventually;
using payroll::testing::TmuxSession;

// headingEnd is what tells the two binaries' statements apart: the last column heading differs.
struct BinaryCase {
  const char* name;
  const char* binary;
  const char* headingEnd;  // UTF-8: the end of the first column-heading line
};

class SubstitutesSmokeTest : public ::testing::TestWithParam<BinaryCase> {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body does not run, so a machine without tmux
    // reports a skip instead of a failure.
    if (!payroll::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root_.Path());
  }

  // Leaves the parameters screen, runs unit 1 and ends at the unit prompt with Esc.
  void RunUnitOne(TmuxSession& session, const fs::path& printFile) {
    session.SendKeys("Escape");
    // Wait for the prompt before typing, or the keys could reach the screen before it. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
    session.SendKeys("1 Enter");
    // The file is awaited before the prompt, because the prompt from before the run may still be
    // on the screen and would satisfy the next wait at once.
    EXPECT_TRUE(Eventually([&] { return fs::exists(printFile); }));
    ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
    session.SendKeys("Escape");
    // Waiting for the exit status first means the farewell is looked for on the screen the
    // finished program left behind.
    ASSERT_TRUE(session.WaitFor("EXIT=0")) << session.Screen();
    EXPECT_THAT(session.Screen(), HasSubstr("Ευχαριστούμε για τη συνεργασία"));
  }

  // As a fixture member it outlives the session, which is local to each test, so the directory is
  // not removed while the program may still be using it.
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
  // The "\r\n" pins the heading to the end of its line, so an extra column after it would fail.
  EXPECT_THAT(statement, HasSubstr(std::string("ΦΟΡΟΣ ") + GetParam().headingEnd + "\r\n"));
}

TEST_P(SubstitutesSmokeTest, AdministrativeStaffAfterTheCategorySwitch) {
  TmuxSession session(root_ / "anapl", GetParam().binary);
  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  session.SendKeys("Enter");
  // The switch has to be visible before RunUnitOne sends Esc, which leaves this screen.
  ASSERT_TRUE(session.WaitFor("Εξοδος    : Διοικητικοί")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr("danapl"));
  RunUnitOne(session, root_ / "danapl" / "PRINTS" / "ΔΑΝΑΠ01.for");
  // The pay year follows the computer's date.
  const std::vector<std::string> companions = payroll::testing::NamesIn(root_ / "xml");
  // Exactly one file: the switch alone must not write a companion for the teachers.
  ASSERT_EQ(companions.size(), 1u);
  // MatchesRegex covers the whole name, including the two spaces before the category; just the
  // year is left open.
  EXPECT_THAT(companions[0], ::testing::MatchesRegex("ΔΑΝΑΠ01 ΣΥΝΟΛΑ [0-9]{4} ΙΚΑ  Διοικ\\.xml"));
}

INSTANTIATE_TEST_SUITE_P(
    Binaries, SubstitutesSmokeTest,
    ::testing::Values(BinaryCase{"Substitutes", PAYROLL_SUBSTITUTES_BINARY,
                                 " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΑΡΙΘΜ"},
                      BinaryCase{"SubstitutesFb", PAYROLL_SUBSTITUTES_FB_BINARY,
                                 " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΟΙΚΟΓΕΝ"}),
    ::payroll::test::CaseName{});

}  // namespace
}  // namespace payroll
