// Names and codes that hold terminal control sequences (a window title, the clipboard, an
// erased screen) reach standard output and standard error only as visible escapes, whatever
// the program shows them through.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::ReadAll;
using ::testing::HasSubstr;
using namespace payroll::literals;

constexpr const char* kTitle = "\x1b]0;owned\a";
constexpr const char* kClipboard = "\x1b]52;c;aGk=\a";
constexpr const char* kEraseScreen = "\x1b[2J";

// The first unit's name sets the clipboard, its clearing officer erases the screen; one
// employee's surname sets the window title, and one off the payroll (which the check lists)
// erases the screen. The second unit's code erases the screen.
constexpr const char* kTree = R"({"directories": [
  {"path": "sxoleia", "layout": "pay", "folders": ["PRINTS"], "units": [
    {"UnitName": "ΣΧ\u001b]52;c;aGk=\u0007", "UnitCode": "1001",
     "ClearingOfficer": "ΠΑΠΑΣ\u001b[2J",
     "employees": [
       {"SerialNo": 1, "Surname": "ΑΝ\u001b]0;owned\u0007ΤΩΝΙΟΥ", "FirstName": "ΜΑΡΙΑ",
        "Branch": "ΠΕ70", "Grade": "Β", "Step": 3, "OldStep": 10},
       {"SerialNo": 0, "Surname": "ΒΛΑΧΟΣ\u001b[2J", "FirstName": "ΝΙΚΟΣ",
        "Branch": "ΠΕ70", "Grade": "Α", "Step": 5, "OldStep": 12}]},
    {"UnitName": "ΕΠΑΛ", "UnitCode": "20\u001b[2J", "ClearingOfficer": "ΔΗΜΟΥ ΑΝΝΑ"}]},
  {"path": "xml"}]})";

struct Output {
  int status = -1;
  std::string out;
  std::string err;
};

// The bytes a terminal would act on: C0 controls but the line feed, DEL, and C1 as UTF-8.
std::vector<std::string> ControlsIn(const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const auto b = static_cast<unsigned char>(text[k]);
    const bool c1 =
        b == 0xC2 && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) < 0xA0;
    if ((b < 0x20 && b != '\n') || b == 0x7F || c1)
      found.push_back("byte " + std::to_string(b) + " at " + std::to_string(k));
  }
  return found;
}

class VisibleControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture::BuildTree(nlohmann::json::parse(kTree), root_.Path()); }

  // Runs a program in the teachers' directory, its streams in files. No argument holds a quote.
  Output Run(const std::vector<std::string>& argv) const {
    const fs::path out = root_ / "out.txt";
    const fs::path err = root_ / "err.txt";
    std::string command = "cd '" + (root_ / "sxoleia").string() + "' &&";
    for (const std::string& arg : argv) command += " '" + arg + "'";
    command += " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    Output output;
    if (!WIFEXITED(status)) return output;
    output.status = WEXITSTATUS(status);
    output.out = ReadAll(out);
    output.err = ReadAll(err);
    return output;
  }

  payroll::testing::TempDir root_;
};

struct ShownCase {
  const char* name;
  std::vector<std::string> argv;
  int status;
  const char* shown;  // the visible form of a planted sequence, in either stream
  friend void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }
};

class VisibleControlsCaseTest : public VisibleControlsTest,
                                public ::testing::WithParamInterface<ShownCase> {};

TEST_P(VisibleControlsCaseTest, ReachTheStreamsOnlyAsEscapes) {
  const Output run = Run(GetParam().argv);
  EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
  EXPECT_THAT(ControlsIn(run.out), ::testing::IsEmpty()) << run.out;
  EXPECT_THAT(ControlsIn(run.err), ::testing::IsEmpty()) << run.err;
  EXPECT_THAT(run.out + run.err, HasSubstr(GetParam().shown));
}

const std::string kSchools = PAYROLL_SCHOOLS_BINARY;

INSTANTIATE_TEST_SUITE_P(
    Outputs, VisibleControlsCaseTest,
    ::testing::Values(
        ShownCase{"List", {kSchools, "--list"}, 0, R"(ΣΧ\u001b]52;c;aGk=\u0007)"},
        ShownCase{"ListsClearingOfficer", {kSchools, "--list"}, 0, R"(ΠΑΠΑΣ\u001b[2J)"},
        ShownCase{"RunLines",
                  {kSchools, "--all", "--period", "2024-12"},
                  1,
                  R"(ΣΧ\u001b]52;c;aGk=\u0007)"},
        ShownCase{"UnfitCodeOnItsLine",
                  {kSchools, "--unit", "2", "--period", "2024-12"},
                  1,
                  R"(2 20\u001b[2J)"},
        ShownCase{"Explanation",
                  {kSchools, "--explain", "--unit", "1", "--period", "2024-12"},
                  0,
                  R"(ΑΝ\u001b]0;owned\u0007ΤΩΝΙΟΥ)"},
        ShownCase{"ExplanationAsJson",
                  {kSchools, "--explain", "--unit", "1", "--period", "2024-12", "--json"},
                  0,
                  R"(ΑΝ\u001b]0;owned\u0007ΤΩΝΙΟΥ)"},
        ShownCase{"Check",
                  {kSchools, "--check", "--unit", "1", "--period", "2024-12"},
                  3,
                  R"(ΒΛΑΧΟΣ\u001b[2J)"},
        ShownCase{"CheckAsJson",
                  {kSchools, "--check", "--unit", "1", "--period", "2024-12", "--json"},
                  3,
                  R"(ΒΛΑΧΟΣ\u001b[2J)"},
        ShownCase{"UnknownCode", {kSchools, "--code", kTitle}, 2, R"(\u001b]0;owned\u0007)"},
        ShownCase{
            "NoSuchEmployee",
            {kSchools, "--explain", "--unit", "1", "--period", "2024-12", "--employee", kClipboard},
            1,
            R"(\u001b]52;c;aGk=\u0007)"},
        ShownCase{
            "NoSuchDirectory", {kSchools, "--list", "--data", kEraseScreen}, 2, R"(\u001b[2J)"},
        ShownCase{"PrintMissingFile",
                  {PAYROLL_PRINT_BINARY, std::string("a") + kTitle + ".for", "--text", "-"},
                  1,
                  R"(a\u001b]0;owned\u0007.for)"},
        ShownCase{"DataDump",
                  {PAYROLL_DATA_BINARY, "dump", "1001.eap", "--layout", "pay"},
                  0,
                  R"(ΑΝ\u001b]0;owned\u0007ΤΩΝΙΟΥ)"}),
    ::payroll::test::CaseName{});

// DEL is the one control JSON leaves as it is: it becomes an escape JSON reads back.
TEST_F(VisibleControlsTest, TheJsonStaysJsonWithADeleteInAName) {
  const fs::path month = root_ / "sxoleia" / "1001.eap";
  std::string bytes = ReadAll(month);
  const std::size_t at = bytes.find("ΒΛΑΧΟΣ"_cp);
  ASSERT_NE(at, std::string::npos);
  bytes[at] = '\x7f';
  root_.Write("sxoleia/1001.eap", bytes);
  const Output run = Run({kSchools, "--check", "--unit", "1", "--period", "2024-12", "--json"});
  EXPECT_THAT(ControlsIn(run.out), ::testing::IsEmpty());
  const auto findings = nlohmann::json::parse(run.out);
  EXPECT_EQ(findings.at(0)["name"].get<std::string>().substr(0, 1), "\x7f") << run.out;
}

}  // namespace
}  // namespace payroll::test
