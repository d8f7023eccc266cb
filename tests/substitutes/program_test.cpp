// Whole runs of both substitutes programs on the scripted console, over a data tree of substitute
// teachers ("anapl", the golden fixture's unit) and administrative substitutes ("danapl").
#include "shell/program.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/cp737.h"
#include "editions/substitutes_edition.h"
#include "platform/clock.h"
#include "platform/printer_port.h"
#include "tests/support/program_fixture.h"
#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;
using test::RecordingBackend;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Esc is kept as a string, so it goes through the same Type call as the digits and "\r", the
// Return key.
constexpr char kEsc[] = "\x1b";
constexpr const char* kThanks = "Ευχαριστούμε για τη συνεργασία";

// The worked substitute as an administrative employee working five hours a day.
constexpr const char* kAdministrativeTree = R"({"directories": [
  {"path": "danapl", "layout": "substitute", "folders": ["PRINTS"], "units": [
    {"UnitName": "ΔΙΕΥΘΥΝΣΗ ΠΡΕΒΕΖΑΣ", "UnitCode": "9069001", "ClearingOfficer": "ΡΑΠΤΗ ΣΟΦΙΑ",
     "employees": [
       {"SerialNo": 1, "Surname": "ΔΗΜΑΣ", "FirstName": "ΠΕΤΡΟΣ", "ServiceStart": "1/9/2013",
        "ServiceEnd": "30/6/2014", "Branch": "ΠΕ70", "Grade": "Β", "Step": 3, "OldStep": 10,
        "Children": 2, "IkaInsured": 1, "IkaPackage": 101, "MonthlyTax": "123.45",
        "DailyHours": "5.00"}]}]}]})";

// The golden name is a file in the golden folder, and it differs by edition because the printed
// statements do.
struct EditionCase {
  const char* name;
  const Edition* edition;
  const char* golden;
};

// Every test gets its own temporary root with both directories in it. A test first queues its keys
// with Keys(), then calls Run, and only then looks at the screens, print files and companion
// files.
class SubstitutesProgramTest : public ::testing::TestWithParam<EditionCase> {
 protected:
  // Both trees share one root because the category switch goes from one directory to its sibling
  // through "..".
  SubstitutesProgramTest() {
    fixture::BuildTree(fixture::ReadJsonFile("fixtures/substitutes_unit.json"), root_.Path());
    fixture::BuildTree(fixture::Json::parse(kAdministrativeTree), root_.Path());
  }

  int Run(const std::string& dir = "anapl") {
    // The program works from the current directory, so this guard has to live until the run is
    // over.
    const payroll::testing::InDirectory in(root_ / dir);
    const FixedClock clock({2013, 10, 15});  // pay period 11/2013
    const int status = RunProgram(*GetParam().edition, backend_, {clock, *printer_});
    // Comes after the program has ended and before a test asks for Runs() or PrintFile().
    backend_.CollectRuns();
    return status;
  }

  HeadlessBackend& Keys() { return backend_.Script(); }
  // The row as it stood when key k was about to be read, counting from 0: RowAtKey(1, y) shows the
  // effect of the first key. With fewer keys read than k, at() throws and the test fails.
  std::string RowAtKey(std::size_t k, int y) const {
    return RowText(backend_.ScreensAtKeys().at(k), y);
  }
  std::string FinalRow(int y) const { return RowText(backend_.Script().Presented(), y); }

  // Must stay the first member: the initializers of printer_ and backend_ build their paths from
  // it, and members are initialized in order of declaration.
  payroll::testing::TempDir root_;
  std::unique_ptr<PrinterPort> printer_ =
      MakePrinterPort({PrinterTarget::Kind::kFile, root_ / "lpt1.prn", {}});
  RecordingBackend backend_{{root_ / "anapl" / "PRINTS", root_ / "danapl" / "PRINTS"}, {}};
};

// The statement of the teachers' unit is the golden print file of the edition, byte for byte.
TEST_P(SubstitutesProgramTest, TeachersUnitPrintsTheGoldenStatement) {
  // Esc leaves the parameters screen, "1" and Return run the first unit, and the second Esc ends
  // the program at the unit prompt.
  Keys().Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  ASSERT_THAT(backend_.Runs(), ElementsAre("anapl/9060201.for"));
  EXPECT_EQ(backend_.PrintFile("anapl/9060201.for"),
            payroll::testing::ReadAll(fs::path("golden") / GetParam().golden));
  // The companion file goes to an xml folder beside the unit directories, not inside the one the
  // program started in.
  EXPECT_TRUE(fs::exists(root_ / "xml" / u8"9060201 ΣΥΝΟΛΑ 2013 ΙΚΑ.xml"));
  // No key may be left over; otherwise the program ended before it had played the whole script.
  EXPECT_EQ(Keys().KeysLeft(), 0u);
  EXPECT_THAT(FinalRow(20), HasSubstr(kThanks));
}

// The category switches to "..\danapl"; the part-time factor applies to the administrative
// staff: net 1548.02 + tax 81.84 = 1629.86, so column 3 shows 1630.
TEST_P(SubstitutesProgramTest, AdministrativeStaffInTheirOwnDirectory) {
  // The leading Return switches the category; the keys after it are those of the teachers' run.
  Keys().Type("\r").Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(RowAtKey(1, 18), HasSubstr("Εξοδος    : Διοικητικοί"));
  EXPECT_THAT(RowAtKey(1, 19), HasSubstr("/danapl"));
  ASSERT_THAT(backend_.Runs(), ElementsAre("danapl/9069001.for"));
  // The print file is in code page 737 and the literals here are UTF-8, so it is converted before
  // the comparison.
  const std::string text = cp737::ToUtf8(backend_.PrintFile("danapl/9069001.for"));
  EXPECT_THAT(text, HasSubstr("  1 " + test::Pad("ΔΗΜΑΣ ΠΕΤΡΟΣ", 19) + "    1630   19558    82 "));
  EXPECT_TRUE(fs::exists(root_ / "xml" / u8"9069001 ΣΥΝΟΛΑ 2013 ΙΚΑ  Διοικ.xml"));
}

TEST_P(SubstitutesProgramTest, SecondSwitchComesBackToTheTeachers) {
  Keys().Type("\r\r").Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(RowAtKey(2, 18), HasSubstr("Εξοδος    : Εκπαιδευτικοί"));
  EXPECT_THAT(RowAtKey(2, 19), HasSubstr("/anapl"));
  // The list must match exactly, so passing through the other category must not leave a statement
  // in danapl.
  EXPECT_THAT(backend_.Runs(), ElementsAre("anapl/9060201.for"));
}

INSTANTIATE_TEST_SUITE_P(
    Editions, SubstitutesProgramTest,
    ::testing::Values(EditionCase{"Substitutes", &kSubstitutesEdition, "substitutes.for"},
                      EditionCase{"SubstitutesFb", &kSubstitutesFbEdition, "substitutes_fb.for"}),
    ::payroll::test::CaseName{});

}  // namespace
}  // namespace payroll
