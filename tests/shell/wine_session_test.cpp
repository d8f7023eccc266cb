// The interactive payroll-schools of the Windows build under Wine in tmux, beside the Linux one:
// the same keys on the demo installation give the same screens and the same files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::Eventually;
using payroll::testing::NamesIn;
using payroll::testing::ReadAll;
using payroll::testing::RenditionBefore;
using payroll::testing::ScreenRows;
using payroll::testing::TempDir;
using payroll::testing::TmuxSession;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::StartsWith;

// The rows of a screen but those that hold `text`.
std::vector<std::string> RowsWithout(const std::string& screen, const std::string& text) {
  std::vector<std::string> rows = ScreenRows(screen);
  std::erase_if(rows, [&](const std::string& row) { return row.find(text) != std::string::npos; });
  return rows;
}

// What a session left: the files of the data tree that it wrote, and the screens on the way.
struct Session {
  std::vector<std::string> statements;  // names in sxoleia/PRINTS
  std::string statement;                // the one statement's bytes
  std::vector<std::string> companions;  // names in xml
  std::string parameters;               // the parameters screen once the printer was changed
  std::string parametersColours;        // the same with its renditions
  std::string pickList;
  std::string exitScreen;
  std::string exitColours;  // the exit screen with its renditions
};

// Started in the demo's "sxoleia": the printer set to IBM Mode on the parameters screen (three
// rows down, then round all six types), unit 2 picked from the list (Enter on an empty prompt, one
// row down), then Esc at the prompt.
Session RunSession(const std::string& program, const std::string& launcher) {
  const TempDir root;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root.Path());
  TmuxSession tmux(root / "sxoleia", program, "", "", launcher);
  Session session;
  EXPECT_TRUE(tmux.WaitFor("Εκτυπωτής : Epson Mode")) << tmux.Screen();
  tmux.SendKeys("Down Down Down Enter");
  EXPECT_TRUE(tmux.WaitFor("Εκτυπωτής : IBM Mode")) << tmux.Screen();
  tmux.SendKeys("Enter");
  EXPECT_TRUE(tmux.WaitFor("Εκτυπωτής : HP Laser")) << tmux.Screen();
  tmux.SendKeys("Enter Enter Enter Enter Enter");
  EXPECT_TRUE(tmux.WaitFor("Εκτυπωτής : IBM Mode")) << tmux.Screen();
  session.parameters = tmux.Screen();
  session.parametersColours = tmux.ScreenWithAttributes();
  tmux.SendKeys("Escape");
  EXPECT_TRUE(tmux.WaitFor("Δώσε τον α/α της υπηρεσίας")) << tmux.Screen();
  tmux.SendKeys("Enter");
  EXPECT_TRUE(tmux.WaitFor("Home / End")) << tmux.Screen();
  session.pickList = tmux.Screen();
  const fs::path prints = root / "sxoleia/PRINTS";
  tmux.SendKeys("Down Enter");
  EXPECT_TRUE(Eventually([&] { return !NamesIn(prints).empty(); })) << tmux.Screen();
  EXPECT_TRUE(tmux.WaitFor("Δώσε τον α/α της υπηρεσίας")) << tmux.Screen();
  tmux.SendKeys("Escape");
  EXPECT_TRUE(tmux.WaitFor("EXIT=")) << tmux.Screen();
  session.exitScreen = tmux.Screen();
  session.exitColours = tmux.ScreenWithAttributes();
  session.statements = NamesIn(prints);
  if (session.statements.size() == 1)
    session.statement = ReadAll(prints / testing::PathOfUtf8(session.statements[0]));
  session.companions = NamesIn(root / "xml");
  return session;
}

class WineSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    linux_ = new Session(RunSession(PAYROLL_SCHOOLS_BINARY, ""));
    windows_ = new Session(RunSession(PAYROLL_WINDOWS_SCHOOLS_BINARY, "WINEDEBUG=-all wine"));
  }
  static void TearDownTestSuite() {
    delete linux_;
    delete windows_;
  }
  static Session* linux_;
  static Session* windows_;
};

Session* WineSessionTest::linux_ = nullptr;
Session* WineSessionTest::windows_ = nullptr;

TEST_F(WineSessionTest, WritesTheStatementOfThePickedUnitAsLinuxDoes) {
  EXPECT_EQ(windows_->statements, std::vector<std::string>{"905101.for"});
  EXPECT_EQ(windows_->statements, linux_->statements);
  EXPECT_EQ(windows_->companions, linux_->companions);
  ASSERT_FALSE(linux_->statement.empty());
  EXPECT_EQ(windows_->statement, linux_->statement) << "the print files differ";
}

TEST_F(WineSessionTest, ShowsTheParametersAndTheUnitsAsLinuxDoes) {
  for (const Session* session : {linux_, windows_}) {
    EXPECT_THAT(session->parameters, HasSubstr("Χαρτί     : Στενό"));
    EXPECT_THAT(session->pickList, HasSubstr("2ο ΓΕΛ Πρέβεζας"));
  }
  EXPECT_EQ(ScreenRows(windows_->pickList), ScreenRows(linux_->pickList));
  // Row by row but the path, which is the host's ("Z:\tmp\..." under Wine).
  EXPECT_EQ(RowsWithout(windows_->parameters, "Μονοπάτι"),
            RowsWithout(linux_->parameters, "Μονοπάτι"));
}

TEST_F(WineSessionTest, EndsWithTheThanksOnTheFinalScreenAndStatusZero) {
  for (const Session* session : {linux_, windows_}) {
    const std::vector<std::string> rows = ScreenRows(session->exitScreen);
    ASSERT_GE(rows.size(), 24u) << session->exitScreen;
    EXPECT_THAT(rows[19], HasSubstr("║ Ευχαριστούμε για τη συνεργασία ║"));
    EXPECT_THAT(rows[23], StartsWith("EXIT=0")) << "the cursor on row 24, and status 0";
  }
  // Row by row but the version text, which the executable's time gives.
  EXPECT_EQ(RowsWithout(windows_->exitScreen, "ver. "), RowsWithout(linux_->exitScreen, "ver. "));
}

// The renditions before `text` on the first row of `screen` that holds it.
std::set<int> RenditionOf(const std::string& screen, const std::string& text) {
  for (const std::string& row : ScreenRows(screen))
    if (row.find(text) != std::string::npos) return RenditionBefore(row, text);
  return {};
}

TEST_F(WineSessionTest, ShowsTheColoursOfThePcAttributes) {
  for (const Session* session : {linux_, windows_}) {
    EXPECT_THAT(RenditionOf(session->parametersColours, "Παράμετροι"), IsSupersetOf({93}))
        << "the window's title in bright yellow";
    EXPECT_THAT(RenditionOf(session->parametersColours, "Εκτυπωτής"), IsSupersetOf({30, 46}))
        << "the menu bar in black on cyan";
  }
  // The exit message is bright white on red, blinking; the console shows blink as the bright
  // background.
  EXPECT_THAT(RenditionOf(linux_->exitColours, "Ευχαριστούμε"), IsSupersetOf({5, 97, 41}));
  EXPECT_THAT(RenditionOf(windows_->exitColours, "Ευχαριστούμε"), IsSupersetOf({97, 101}));
}

}  // namespace
}  // namespace payroll::test
