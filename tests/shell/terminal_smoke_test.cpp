// The real payroll-schools binary on a terminal: tmux runs it on the demo installation and the
// test reads the screen back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(TerminalSmokeTest, ChoosesAUnitOnTheDemoDataAndEndsWithTheThanks) {
  if (!payroll::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const payroll::testing::TempDir root;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root.Path());
  const fs::path teachers = root / "sxoleia";
  payroll::testing::TmuxSession session(teachers, PAYROLL_SCHOOLS_BINARY);

  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr("Εκτυπωτής : Epson Mode"));
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("1 Enter");
  EXPECT_TRUE(payroll::testing::Eventually(
      [&] { return fs::exists(teachers / "PRINTS" / "9051001.for"); }));
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("EXIT=0")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr("Ευχαριστούμε για τη συνεργασία"));
}

TEST(TerminalSmokeTest, StartsWithTheMonthAndPaperOfTheCommandLine) {
  if (!payroll::testing::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const payroll::testing::TempDir root;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root.Path());
  const fs::path teachers = root / "sxoleia";
  payroll::testing::TmuxSession session(teachers, PAYROLL_SCHOOLS_BINARY,
                                        "--period 2031-03 --paper wide");

  ASSERT_TRUE(session.WaitFor("Παράμετροι")) << session.Screen();
  EXPECT_THAT(session.Screen(), HasSubstr("Χαρτί     : Φαρδύ"));
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("1 Enter");
  EXPECT_TRUE(payroll::testing::Eventually(
      [&] { return fs::exists(root / "xml" / "9051001 ΣΥΝΟΛΑ 2031.xml"); }));
  ASSERT_TRUE(session.WaitFor("Δώσε τον α/α της υπηρεσίας")) << session.Screen();
  session.SendKeys("Escape");
  ASSERT_TRUE(session.WaitFor("EXIT=0")) << session.Screen();
}

}  // namespace
}  // namespace payroll::test
