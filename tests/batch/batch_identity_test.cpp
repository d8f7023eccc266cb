// A command-line run writes the same print and companion files as the interactive program given
// the same data, pay period and settings on its screens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "editions/schools_edition.h"
#include "editions/substitutes_edition.h"
#include "platform/console_keys.h"
#include "platform/headless.h"
#include "platform/printer_port.h"
#include "shell/program.h"
#include "tests/support/command_line_fixture.h"
#include "tests/support/table_test.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using ::testing::SizeIs;

constexpr char kEsc = '\x1b';

struct IdentityCase {
  const char* name;
  const Edition* edition;
  const char* startDir;       // where both programs are started
  const char* dataDir;        // where the statements are written
  const char* parameterKeys;  // "c" switches the category, "p" steps the printer type
  std::vector<std::string> options;
  int units;                             // the units of the data directory
  CalendarDate batchToday = kDemoToday;  // the command line's date; --period may replace it
  std::string tree = {};                 // the tree's JSON description; empty for the demo
  friend void PrintTo(const IdentityCase& c, std::ostream* os) { *os << c.name; }
};

// Teachers whose unit names end in blanks, as names padded by the program that keeps the list
// often do: the statement is headed by the name without them.
const std::string kBlankEndedNames = R"({"directories": [
  {"path": "sxoleia", "layout": "pay", "folders": ["PRINTS"], "units": [
    {"UnitName": "1ο ΓΥΜΝΑΣΙΟ ΑΡΤΑΣ      ", "UnitCode": "1001", "employees": [
      {"SerialNo": 1, "Surname": "ΒΛΑΧΟΣ", "FirstName": "ΝΙΚΟΣ", "Branch": "ΠΕ70",
       "Grade": "Α", "Step": 5, "OldStep": 12, "Children": 1}]},
    {"UnitName": "ΕΠΑΛ ΑΡΤΑΣ               ", "UnitCode": "1002  ", "employees": [
      {"SerialNo": 1, "Surname": "ΓΕΩΡΓΙΟΥ", "FirstName": "ΕΛΕΝΗ", "Branch": "ΠΕ02",
       "Grade": "Γ", "Step": 2, "OldStep": 5}]}]},
  {"path": "xml"}]})";

fixture::Json TreeOf(const IdentityCase& c) {
  return c.tree.empty() ? fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION)
                        : fixture::Json::parse(c.tree);
}

// Keys of the parameters screen: item 1 switches the staff category and with it the data
// directory; item 4 steps the printer type.
void TypeParameters(HeadlessBackend& keys, std::string_view wanted) {
  int item = 1;
  for (const char c : wanted) {
    const int target = c == 'c' ? 1 : 4;
    for (; item < target; ++item) keys.Press(keys::kDown);
    keys.Type("\r");
  }
  keys.Type(std::string(1, kEsc));
}

class BatchIdentityTest : public CommandLineTest,
                          public ::testing::WithParamInterface<IdentityCase> {
 protected:
  // The interactive program over its own copy of the tree: every unit by number, then Esc.
  std::map<std::string, std::string> InteractiveFiles() {
    const payroll::testing::TempDir tree;
    fixture::BuildTree(TreeOf(GetParam()), tree.Path());
    HeadlessBackend keys;
    TypeParameters(keys, GetParam().parameterKeys);
    for (int k = 1; k <= GetParam().units; ++k) keys.Type(std::to_string(k) + "\r");
    keys.Type(std::string(1, kEsc));
    const std::unique_ptr<PrinterPort> printer =
        MakePrinterPort({PrinterTarget::Kind::kFile, tree / "lpt1.prn", {}});
    const FixedClock clock(kDemoToday);
    {
      const payroll::testing::InDirectory in(tree / GetParam().startDir);
      EXPECT_EQ(RunProgram(*GetParam().edition, keys, {clock, *printer}), 0);
    }
    EXPECT_EQ(keys.KeysLeft(), 0u);
    return FilesIn(tree.Path(), {std::string(GetParam().dataDir) + "/PRINTS", "xml"});
  }
};

TEST_P(BatchIdentityTest, WritesTheInteractiveProgramsFilesByteForByte) {
  const std::map<std::string, std::string> interactive = InteractiveFiles();
  ASSERT_THAT(interactive, SizeIs(2 * GetParam().units)) << "a print and a companion file each";
  for (const auto& [name, bytes] : interactive)
    if (name.ends_with(".for")) {
      EXPECT_GT(EmployeeLinesIn(bytes), 0) << name;
    }

  Build(TreeOf(GetParam()).dump());
  today_ = GetParam().batchToday;
  const CommandResult batch = Run(GetParam().startDir, GetParam().options, *GetParam().edition);
  EXPECT_EQ(batch.status, 0) << batch.out << batch.err;
  EXPECT_EQ(FilesIn(Root(), {std::string(GetParam().dataDir) + "/PRINTS", "xml"}), interactive);
}

INSTANTIATE_TEST_SUITE_P(
    Editions, BatchIdentityTest,
    ::testing::Values(IdentityCase{"SchoolsTeachersWithTheDefaults",
                                   &kSchoolsEdition,
                                   "sxoleia",
                                   "sxoleia",
                                   "",
                                   {"--all"},
                                   3},
                      IdentityCase{"SchoolsAdministrativeOnHpLaserOneAtATime",
                                   &kSchoolsEdition,
                                   "sxoleia",
                                   "dioik",
                                   "cpp",
                                   {"--data", "../dioik", "--category", "administrative",
                                    "--printer", "HP Laser", "--unit", "1-2", "--jobs", "1"},
                                   2},
                      IdentityCase{
                          "SubstitutesOnIbmForAGivenPeriod",
                          &kSubstitutesEdition,
                          "anapl",
                          "anapl",
                          "p",
                          {"--printer", "5", "--period", "12/2026", "--code", "ΑΝΑΠ01,9051αν"},
                          2,
                          {2030, 5, 1}},
                      IdentityCase{"FamilyBurdensAdministrativeOnWindows",
                                   &kSubstitutesFbEdition,
                                   "anapl",
                                   "danapl",
                                   "cppp",
                                   {"-d", "..\\DANAPL", "-c", "1", "-p", "windows", "-a"},
                                   1},
                      IdentityCase{"UnitNamesEndingInBlanks",
                                   &kSchoolsEdition,
                                   "sxoleia",
                                   "sxoleia",
                                   "",
                                   {"--all"},
                                   2,
                                   kDemoToday,
                                   kBlankEndedNames}),
    ::payroll::test::CaseName{});

}  // namespace
}  // namespace payroll::test
