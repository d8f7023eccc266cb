/*
 * Drives the interactive program from its parameters screen to its closing picture and checks what
 * a user would see and get. A test queues all its keys, calls Run once, then compares the exit
 * status, the print files collected and the screens recorded as the keys were read. Screen k is
 * the one on display when key k was about to be read, so adding or removing a queued key shifts
 * the numbers in the checks after it. Key 0 goes to the parameters screen, and the Esc that opens
 * many scripts leaves it for the unit prompt. Row and cell helpers take the row first, whereas the
 * attribute helpers take the column first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/cp737.h"
#include "platform/console_keys.h"
#include "platform/paths.h"
#include "shell/version_text.h"
#include "tests/shell/fake_printer.h"
#include "tests/support/program_fixture.h"
#include "tests/support/table_test.h"
#include "ui/context.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr char kEsc[] = "\x1b";
constexpr std::uint8_t kNormal = kColourAdapterScheme.NormalAttr;
constexpr std::uint8_t kHighlight = kColourAdapterScheme.HighlightAttr;
constexpr const char* kThanks = "Ευχαριστούμε για τη συνεργασία";
// The host's separator, as the path field shows it.
const std::string kSeparator(1, static_cast<char>(fs::path::preferred_separator));
// The 19 blanks are part of the expected text because the row helpers trim only on the right.
const std::string kUnitPrompt = std::string(19, ' ') + "Δώσε τον α/α της υπηρεσίας";

// The pick list's line of a unit as the screen and the printer show it.
std::string ListLine(const char* number, const char* name, const char* officer) {
  // With a three-character number the line is 3 + 1 + 30 + 25 = 59 columns. The box on the screen
  // is 61 wide inside, hence the two extra blanks in the screen checks, which the printed list
  // does not have.
  return std::string(number) + " " + Pad(name, 30) + Pad(officer, 25);
}

// ---- Choosing a unit at the prompt -------------------------------------------------------

struct PromptCase {
  const char* name;
  const char* keys;  // after Esc on the parameters screen; the program then gets Esc
  std::vector<std::string> runs;
};

// The queued keys are exactly those a case needs: KeysLeft being 0 proves that none was left
// unread because the program ended early.
class UnitPromptTest : public ProgramTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(UnitPromptTest, RunsTheUnitsChosen) {
  Keys().Type(kEsc).Type(GetParam().keys).Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(backend_.Runs(), ElementsAreArray(GetParam().runs));
  EXPECT_EQ(Keys().KeysLeft(), 0u);
  EXPECT_THAT(FinalRow(20), HasSubstr(kThanks));
}

// The start directory has three units. "+" at the start gives unit 2, so unit 1 counts as selected
// before anything is typed. In the out-of-range case 4, 0, "1-2" and 99 are all turned down and
// only the final 2 runs. In "0012" the field keeps "001" and refuses the fourth digit, which
// selects unit 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, UnitPromptTest,
    ::testing::Values(
        PromptCase{"ByNumber", "2\r", {"sxoleia/1002.for"}},
        PromptCase{"PlusFromTheStart", "+\r", {"sxoleia/1002.for"}},
        PromptCase{"PlusSteps", "1\r+\r", {"sxoleia/1001.for", "sxoleia/1002.for"}},
        PromptCase{
            "MinusOnUnitOneAsksAgain", "1\r-\r2\r", {"sxoleia/1001.for", "sxoleia/1002.for"}},
        PromptCase{"PointRepeats", "2\r.\r", {"sxoleia/1002.for", "sxoleia/1002.for"}},
        PromptCase{"PointAtTheStartRunsUnitOne", ".\r", {"sxoleia/1001.for"}},
        PromptCase{"OutOfRangeIsEditedAgain", "4\r0\r1-2\r99\r2\r", {"sxoleia/1002.for"}},
        PromptCase{"FourthDigitRefused", "0012\r", {"sxoleia/1001.for"}},
        PromptCase{"EscAtOnce", "", {}}),
    ::payroll::test::CaseName{});

// The dioik directory has a single unit, so "+" has nowhere to go and stays on 2001. The second
// entry in Runs is a real second print, since the first file was removed when it was collected.
TEST_F(ProgramTest, PlusOnTheLastUnitRunsItAgain) {
  Keys().Type(kEsc).Type("1\r").Type("+\r").Type(kEsc);
  EXPECT_EQ(Run("dioik"), 0);
  EXPECT_THAT(backend_.Runs(), ElementsAre("dioik/2001.for", "dioik/2001.for"));
}

// Key 1 is the Esc read at the prompt. On row 25 six blanks put the label in columns 7 to 9 and
// the lower limit in column 12, so the two attribute checks tell the highlighted number from its
// plain label.
TEST_F(ProgramTest, PromptShowsTheRangeAndTheQuestion) {
  Keys().Type(kEsc).Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(RowAtKey(1, 24), kUnitPrompt);
  EXPECT_EQ(RowAtKey(1, 25),
            "      Απο  1   μέχρι    3       Esc  Menu        ◄─┘  Κατάλογος υπηρεσιών");
  EXPECT_EQ(AttrAtKey(1, 12, 25), kHighlight);  // the "1"
  EXPECT_EQ(AttrAtKey(1, 7, 25), kNormal);
  EXPECT_EQ(RowAtKey(1, 1), "Υπολογισμός φόρου Οκτωβρίου-Δεκεμβρίου");
  EXPECT_EQ(AttrAtKey(1, 1, 1), kHighlight);
}

// The tree stores ΑΝΤΩΝΙΟΥ first with serial number 2 and ΒΛΑΧΟΣ second with serial number 1.
// Expecting ΒΛΑΧΟΣ first rules out both stored and alphabetical order. The print file is in code
// page 737 and is converted so that the UTF-8 literals can be found in it.
TEST_F(ProgramTest, PrintFileHoldsTheUnitsEmployeesInOrder) {
  Keys().Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  ASSERT_THAT(backend_.Runs(), ElementsAre("sxoleia/1001.for"));
  const std::string text = cp737::ToUtf8(backend_.PrintFile("sxoleia/1001.for"));
  const auto first = text.find("ΒΛΑΧΟΣ ΝΙΚΟΣ");
  const auto second = text.find("ΑΝΤΩΝΙΟΥ ΜΑΡΙΑ");
  // Without the npos checks a missing second name would pass the comparison below, because npos is
  // the largest value of its type.
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_THAT(text, HasSubstr("\x1bM"));  // the Epson table pitch of the default printer type
  EXPECT_TRUE(fs::exists(Root() / "xml" / u8"1001 ΣΥΝΟΛΑ 2024.xml"));
}

// Keys 1 and 2 choose unit 2, key 3 is Enter on the empty field and key 4 is Esc in the list. The
// list opens with the current unit on its top line, row 6, so unit 3 takes row 7 and row 8 is
// blank. Columns 10 to 70 are the 61 cells between the borders.
TEST_F(ProgramTest, AfterARunThePromptReturnsWithTheUnitStillSelected) {
  Keys().Type(kEsc).Type("2\r").Type("\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(RowAtKey(3, 24), kUnitPrompt);
  // Key 4 is read in the pick list that Enter on the empty field opened: it starts on unit 2.
  EXPECT_EQ(CellsAtKey(4, 6, 10, 70), "  2 " + Pad("2ο ΛΥΚΕΙΟ ΑΡΤΑΣ", 30) + "ΚΩΣΤΑΣ ΜΑΡΚΟΣ");
  EXPECT_EQ(AttrAtKey(4, 10, 6), kHighlight);
  EXPECT_EQ(CellsAtKey(4, 8, 10, 70), "");
}

// ---- The pick list -----------------------------------------------------------------------

TEST_F(ProgramTest, EnterOnAnEmptyFieldShowsTheListOnTheCurrentUnit) {
  Keys().Type(kEsc).Type("\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  const std::string indent(8, ' ');
  EXPECT_EQ(RowAtKey(2, 5), indent + "╔" + Repeat("═", 61) + "╗");
  EXPECT_EQ(RowAtKey(2, 6),
            indent + "║" + ListLine("  1", "1ο ΓΥΜΝΑΣΙΟ ΑΡΤΑΣ", "ΠΑΠΑΣ ΓΕΩΡΓΙΟΣ") + "  ║");
  EXPECT_EQ(AttrAtKey(2, 10, 6), kHighlight);
  EXPECT_EQ(AttrAtKey(2, 10, 7), kNormal);
  EXPECT_THAT(RowAtKey(2, 8), HasSubstr("║  3 ΕΠΑΛ ΑΡΤΑΣ"));
  EXPECT_EQ(RowAtKey(2, 9), indent + "╚" + Repeat("═", 61) + "╝");
  EXPECT_THAT(RowAtKey(2, 25), HasSubstr("Home / End / PgUp / PgDn"));
  EXPECT_THAT(FinalRow(20), HasSubstr(kThanks));
  EXPECT_THAT(backend_.Runs(), IsEmpty());
}

// The Greek τ works as the Latin T does in the other tests. All three units are printed although
// the highlight is on the second, and only that second unit is then run. The printed list ends
// with a form feed after the last line.
TEST_F(ProgramTest, TPrintsTheListAndRunsTheHighlightedUnit) {
  Keys().Type(kEsc).Type("\r").Press(keys::kDown).Type(Utf8Keys("τ")).Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(backend_.Runs(), ElementsAre("sxoleia/1002.for"));
  EXPECT_EQ(cp737::ToUtf8(payroll::testing::ReadAll(Root() / kPrintedFile)),
            ListLine("  1", "1ο ΓΥΜΝΑΣΙΟ ΑΡΤΑΣ", "ΠΑΠΑΣ ΓΕΩΡΓΙΟΣ") + "\r\n" +
                ListLine("  2", "2ο ΛΥΚΕΙΟ ΑΡΤΑΣ", "ΚΩΣΤΑΣ ΜΑΡΚΟΣ") + "\r\n" +
                ListLine("  3", "ΕΠΑΛ ΑΡΤΑΣ", "ΔΗΜΟΥ ΑΝΝΑ") + "\r\n\f");
}

// Key 3 opens the list, key 4 is the Enter that confirms nothing, and key 5 is the "2" typed back
// at the prompt. Screen 4 therefore has to show all three lines in the normal attribute.
TEST_F(ProgramTest, ConfirmingAListWithoutHighlightReturnsToThePrompt) {
  // "-" on unit 1 leaves no unit chosen; the list then shows no highlight.
  Keys().Type(kEsc).Type("-\r").Type("\r").Type("\r").Type("2\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(backend_.Runs(), ElementsAre("sxoleia/1002.for"));
  for (int row = 6; row <= 8; ++row) EXPECT_EQ(AttrAtKey(4, 10, row), kNormal) << row;
  EXPECT_EQ(RowAtKey(5, 24), kUnitPrompt);
}

// Key 5 opens the list for the second time, and keys 6 to 8 are End, Up and Enter. If the units
// were added again on each opening, End would no longer stop on row 8, the line of unit 3. Up from
// there gives unit 2, which is the one run.
TEST_F(ProgramTest, ListShownAgainInTheSamePromptHoldsEachUnitOnce) {
  // "-" on unit 1 leaves no unit chosen, so confirming the first list returns to the prompt.
  Keys().Type(kEsc).Type("-\r").Type("\r").Type("\r").Type("\r");
  Keys().Press(keys::kEnd).Press(keys::kUp).Type("\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(RowAtKey(6, 8), HasSubstr("║  3 ΕΠΑΛ ΑΡΤΑΣ"));
  EXPECT_EQ(AttrAtKey(7, 10, 8), kHighlight);  // End went to the third and last line
  EXPECT_THAT(backend_.Runs(), ElementsAre("sxoleia/1002.for"));
}

// A single Esc follows the list, so the list itself has to end the program rather than fall back
// to the prompt. The highlighted unit 2 is not run.
TEST_F(ProgramTest, EscInThePickListEndsTheProgram) {
  Keys().Type(kEsc).Type("\r").Press(keys::kDown).Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(backend_.Runs(), IsEmpty());
  EXPECT_THAT(FinalRow(20), HasSubstr(kThanks));
}

// Key 3 is the Esc read while the message asks for the printer. The list still reaches the printer
// in full, but the highlighted unit is not run.
TEST_F(ProgramTest, EscWhileThePrinterIsAwaitedStillPrintsThenEnds) {
  auto* printer = new FakePrinter(1000000);
  // printer_ takes ownership; the raw pointer is kept only to read what was printed and stays
  // valid as long as printer_ is not replaced.
  printer_.reset(printer);
  Keys().Type(kEsc).Type("\r").Type("T").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(printer->Printed(), HasSubstr(Utf8Keys("  3 ΕΠΑΛ ΑΡΤΑΣ")));
  EXPECT_THAT(backend_.Runs(), IsEmpty());
  EXPECT_THAT(FinalRow(20), HasSubstr(kThanks));
  EXPECT_THAT(RowAtKey(3, 25), HasSubstr("Ετοιμάστε τον εκτυπωτή"));
}

// ---- The missing month file --------------------------------------------------------------

TEST_F(ProgramTest, MissingMonthFileAsksAgainUntilNo) {
  Keys().Type(kEsc).Type("3\r").Type("x\r").Type(Utf8Keys("ν")).Type(Utf8Keys("ο"));
  EXPECT_EQ(Run(), 0);
  const std::string question =
      std::string(11, ' ') + "Το αρχείο 1003 ΔΕΝ ΥΠΑΡΧΕΙ. Να ξαναπροσπαθήσω;(Ν/Ο)";
  EXPECT_EQ(RowAtKey(3, 24), question);
  EXPECT_EQ(RowAtKey(6, 24), question);
  EXPECT_THAT(backend_.Runs(), IsEmpty());
  EXPECT_THAT(FinalRow(20), HasSubstr(kThanks));
}

// The hook fires at key 3, after the question is on the screen and before the "N" is handed over,
// so the retry finds the file. The copy holds the data of unit 1002, but the output is named after
// the unit chosen, 1003.
TEST_F(ProgramTest, YesFindsAMonthFileThatAppearedMeanwhile) {
  hook_ = [this](std::size_t k) {
    if (k == 3) fs::copy_file(Root() / "sxoleia" / "1002.eap", Root() / "sxoleia" / "1003.eap");
  };
  Keys().Type(kEsc).Type("3\r").Type("N").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(backend_.Runs(), ElementsAre("sxoleia/1003.for"));
}

// ---- The parameters screen ---------------------------------------------------------------

TEST_F(ProgramTest, ParametersScreenShowsTheDefaults) {
  Keys().Type(kEsc).Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(RowAtKey(0, 17),
            std::string(17, ' ') + "╔" + Repeat("═", 16) + "Παράμετροι" + Repeat("═", 17) + "╗");
  EXPECT_EQ(AttrAtKey(0, 35, 17), kColourAdapterScheme.TitleAttr);
  EXPECT_THAT(RowAtKey(0, 18), HasSubstr("║ Εξοδος    : Εκπαιδευτικοί"));
  EXPECT_THAT(RowAtKey(0, 19), HasSubstr("║ Μονοπάτι  : "));
  EXPECT_THAT(RowAtKey(0, 20), HasSubstr("║ Χαρτί     : Στενό"));
  EXPECT_THAT(RowAtKey(0, 21), HasSubstr("║ Εκτυπωτής : Epson Mode"));
  EXPECT_EQ(AttrAtKey(0, 19, 18), kHighlight);  // the menu bar on the first line
  EXPECT_EQ(AttrAtKey(0, 29, 18), kNormal);
}

// Enter on the first line switches the category, and screen 1 already shows the new label and
// path. The switch changes the working directory during the run, yet the program is back in its
// start directory when it ends.
TEST_F(ProgramTest, CategorySwitchesToTheAdministrativeDirectory) {
  Keys().Type("\r").Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(RowAtKey(1, 18), HasSubstr("Εξοδος    : Διοικητικοί"));
  EXPECT_THAT(RowAtKey(1, 19), HasSubstr(kSeparator + "dioik"));
  EXPECT_THAT(backend_.Runs(), ElementsAre("dioik/2001.for"));
  EXPECT_EQ(directoryAtEnd_, Root() / "sxoleia");
}

// Screen 2 is the one after the second Enter, when both the label and the path have returned to
// their first values.
TEST_F(ProgramTest, SecondSwitchComesBackToTheTeachers) {
  Keys().Type("\r\r").Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(RowAtKey(2, 18), HasSubstr("Εξοδος    : Εκπαιδευτικοί"));
  EXPECT_THAT(RowAtKey(2, 19), HasSubstr(kSeparator + "sxoleia"));
  EXPECT_THAT(backend_.Runs(), ElementsAre("sxoleia/1001.for"));
}

// The label does not follow the start directory: it shows the teachers while the units come from
// dioik, where the program was started.
TEST_F(ProgramTest, StartedInTheAdministrativeDirectoryStillShowsTeachers) {
  Keys().Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run("dioik"), 0);
  EXPECT_THAT(RowAtKey(0, 18), HasSubstr("Εξοδος    : Εκπαιδευτικοί"));
  EXPECT_THAT(backend_.Runs(), ElementsAre("dioik/2001.for"));
}

struct PathCase {
  const char* name;
  const char* typed;
  std::vector<std::string> runs;
};

class TypedPathTest : public ProgramTest, public ::testing::WithParamInterface<PathCase> {};

// Down moves to the path line, the first Enter opens the field and the second accepts it. The run
// of unit 1 then shows through its directory name where the program ended up.
TEST_P(TypedPathTest, ChangesToTheDirectoryTyped) {
  Keys().Press(keys::kDown).Type("\r").Type(GetParam().typed).Type("\r");
  Keys().Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(backend_.Runs(), ElementsAreArray(GetParam().runs));
}

// All paths start from sxoleia. The drive prefix is dropped and the upper-case name still finds
// the lower-case directory. In "..\di+oi k@" the plus, the blank and the at sign are refused,
// which leaves "..\dioik".
INSTANTIATE_TEST_SUITE_P(
    Paths, TypedPathTest,
    ::testing::Values(PathCase{"Relative", "..\\dioik", {"dioik/2001.for"}},
                      PathCase{"UpperCaseWithDrive", "C:..\\DIOIK", {"dioik/2001.for"}},
                      PathCase{"DotsResolved", "..\\dioik\\..\\.\\dioik", {"dioik/2001.for"}},
                      // A change that fails is silent: the directory stays.
                      PathCase{"Missing", "..\\nowhere", {"sxoleia/1001.for"}},
                      // Characters outside the field's set are refused with a beep.
                      PathCase{"Refused", "..\\di+oi k@", {"dioik/2001.for"}}),
    ::payroll::test::CaseName{});

// The typed path has 20 characters, so with its Enter it takes keys 2 to 22, and key 23 is the Esc
// read by the menu. The renamed directory is not among those the backend collects from, so its
// print file is looked for on disk.
TEST_F(ProgramTest, PathFieldTakesHostNamesWithHyphenUnderscoreAndSlash) {
  fs::rename(Root() / "dioik", Root() / "payroll_data-2026");
  Keys().Press(keys::kDown).Type("\r").Type("../payroll_data-2026\r");
  Keys().Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(RowAtKey(23, 19), HasSubstr(kSeparator + "payroll_data-2026"))
      << "the menu after the path";
  EXPECT_TRUE(fs::exists(Root() / "payroll_data-2026" / "PRINTS" / "2001.for"));
  EXPECT_TRUE(Keys().Sounds().empty()) << "no character was refused";
}

// The second Enter opens the path field without another Down, because the menu stays on the path
// line. The way back is typed relative to the empty directory, a sibling of sxoleia.
TEST_F(ProgramTest, DirectoryWithoutUnitListKeepsTheDisplayedPath) {
  fs::create_directories(Root() / "empty");
  Keys().Press(keys::kDown).Type("\r").Type("..\\empty\r");
  Keys().Type("\r").Type("..\\sxoleia\r").Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  // Key 11 is read by the menu after the change to the directory without a unit list.
  EXPECT_THAT(RowAtKey(11, 19), HasSubstr(kSeparator + "sxoleia"));
  EXPECT_THAT(backend_.Runs(), ElementsAre("sxoleia/1001.for"));
}

// One Esc leaves both the field and the parameters screen and drops the text typed so far. The six
// characters are keys 2 to 7 and Esc is key 8, so key 9 is already read at the unit prompt.
TEST_F(ProgramTest, EscInThePathFieldLeavesTheScreenWhereItWas) {
  Keys().Press(keys::kDown).Type("\r").Type("..\\dio").Type(kEsc);
  Keys().Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(backend_.Runs(), ElementsAre("sxoleia/1001.for"));
  EXPECT_EQ(RowAtKey(9, 24), kUnitPrompt);
}

// Three Downs reach the printer line. Screen 3 shows the type before the first Enter and screen 9
// the one after the sixth, which makes seven names with the first repeated at the end.
TEST_F(ProgramTest, PrinterTypeCyclesThroughAllSixBackToTheStart) {
  Keys().Press(keys::kDown).Press(keys::kDown).Press(keys::kDown);
  Keys().Type("\r\r\r\r\r\r").Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  std::vector<std::string> names;
  for (std::size_t k = 3; k <= 9; ++k) names.push_back(CellsAtKey(k, 21, 32, 61));
  EXPECT_THAT(names, ElementsAre("Epson Mode", "IBM Mode", "HP Laser", "Windows", "Brother",
                                 "HP Laser 2", "Epson Mode"));
  EXPECT_THAT(backend_.PrintFile("sxoleia/1001.for"), HasSubstr("\x1bM"));
}

// End jumps to the printer line, the last in the menu. Three Enters step from Epson through IBM
// and HP Laser to Windows, whose print file must hold no escape byte at all.
TEST_F(ProgramTest, ChosenPrinterTypeShapesThePrintFile) {
  Keys().Press(keys::kEnd).Type("\r\r\r").Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(CellsAtKey(4, 21, 32, 61), "Windows");
  EXPECT_EQ(backend_.PrintFile("sxoleia/1001.for").find('\x1b'), std::string::npos);
}

// Keys 2 and 3 are the two Enters, so screens 3 and 4 show the width after each of them.
TEST_F(ProgramTest, PaperWidthToggles) {
  Keys().Press(keys::kDown).Press(keys::kDown).Type("\r\r").Type(kEsc).Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(RowAtKey(3, 20), HasSubstr("Χαρτί     : Φαρδύ"));
  EXPECT_THAT(RowAtKey(4, 20), HasSubstr("Χαρτί     : Στενό"));
}

// ---- Every end ---------------------------------------------------------------------------

struct EndCase {
  const char* name;
  const char* dir;
  std::vector<Key> keys;
  int status;
  const char* message;
  bool bell;
};

class ProgramEndTest : public ProgramTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  // Adds two start directories to the tree the fixture has already built: one without a unit list,
  // and one whose employee has a grade that the calculation rejects.
  void SetUp() override {
    fs::create_directories(Root() / "empty");
    Build(R"({"directories": [{"path": "bad", "layout": "pay", "folders": ["PRINTS"],
      "units": [{"UnitName": "ΕΣΠΕΡΙΝΟ", "UnitCode": "3001", "employees": [
        {"SerialNo": 1, "Surname": "ΖΗΣΗΣ", "Branch": "ΠΕ70", "Grade": "Ζ", "Step": 3}]}]}]})");
  }
};

TEST_P(ProgramEndTest, ShowsItsMessageAndExitsWithItsCode) {
  for (const Key& key : GetParam().keys) Keys().Press(key);
  EXPECT_EQ(Run(GetParam().dir), GetParam().status);
  const std::string text = std::string(" ") + GetParam().message;
  // The message is centred by its length in characters, not in UTF-8 bytes, with its leading blank
  // counted. For "Λάθος" the length is 6 and left is (80 - 6) / 2 = 37. The box text then fills
  // columns 36 to 44: one border, six characters, a blank and the other border.
  const int length = static_cast<int>(Utf8Keys(text).size());
  const int left = (80 - length) / 2;
  EXPECT_EQ(FinalCells(20, left - 1, left + length + 1), "║" + text + " ║");
  EXPECT_EQ(CellAt(Keys().Presented(), left, 20).attr, kColourAdapterScheme.AlertAttr);
  EXPECT_EQ(Keys().Sounds().empty(), !GetParam().bell);
  // Holds for the failing ends too, including the case that changed to another directory before it
  // failed.
  EXPECT_EQ(directoryAtEnd_, Root() / GetParam().dir);
}

constexpr Key C(char c) {
  return Key::Char(c);
}

// A missing unit list is reported only after Esc has left the parameters screen, which is why
// those cases still send it. The last case spells out "..\empty" key by key. Ctrl-C ends with 255
// wherever it is pressed, even with a half-typed number in the field.
INSTANTIATE_TEST_SUITE_P(
    Ends, ProgramEndTest,
    ::testing::Values(
        EndCase{"NormalEnd", "sxoleia", {C(27), C(27)}, 0, kThanks, false},
        EndCase{
            "NoToTheRetryQuestion", "sxoleia", {C(27), C('3'), C(13), C('O')}, 0, kThanks, false},
        EndCase{"BadGrade", "bad", {C(27), C('1'), C(13)}, 10, "Λάθος Βαθμός", true},
        EndCase{"UnitListMissing", "empty", {C(27)}, 2, "Δε βρίσκω το αρχείο", true},
        EndCase{"CtrlCAtThePrompt", "sxoleia", {C(27), C('1'), Key::Break()}, 255, "Λάθος", true},
        EndCase{"CtrlCOnTheParametersScreen", "sxoleia", {Key::Break()}, 255, "Λάθος", true},
        EndCase{"UnitListMissingAfterADirectoryChange",
                "sxoleia",
                {keys::kDown, C(13), C('.'), C('.'), C('\\'), C('e'), C('m'), C('p'), C('t'),
                 C('y'), C(13), C(27)},
                2,
                "Δε βρίσκω το αρχείο",
                true}),
    ::payroll::test::CaseName{});

// The picture is 40 columns wide, from column 20 to 59. Row 15 keeps that width only with a
// version text of 17 characters: 11 before it, 17 for the text and 12 after it. The cursor column
// counts from 0, whereas cell columns count from 1.
TEST_F(ProgramTest, ExitScreenDrawsTheClosingPictureWithTheVersionText) {
  Keys().Type(kEsc).Type(kEsc);
  EXPECT_EQ(Run(), 0);
  const std::string indent(19, ' ');
  EXPECT_THAT(FinalRow(1), HasSubstr("Υπολογισμός φόρου"));
  EXPECT_EQ(FinalRow(2), "");
  EXPECT_EQ(FinalRow(6), "");
  EXPECT_EQ(FinalRow(7), indent + "╔" + Repeat("═", 38) + "╗");
  EXPECT_EQ(FinalRow(11), indent + "║ ║ ║ ║ ╔" + Repeat("═", 22) + "╗ ║ ║ ║ ║");
  EXPECT_EQ(FinalRow(14), indent + "║ ║ ║ ║ ║ " + Repeat("═", 20) + " ║ ║ ║ ║ ║");
  EXPECT_EQ(FinalRow(15),
            indent + "║ ║ ║ ║ ║  " + cp737::ToUtf8(BuildVersionText()) + "   ║ ║ ║ ║ ║");
  EXPECT_EQ(FinalRow(16), indent + "║ ║ ║ ║ ╚" + Repeat("═", 22) + "╝ ║ ║ ║ ║");
  EXPECT_EQ(CellAt(Keys().Presented(), 20, 7).attr, kPlainAttr);
  EXPECT_EQ(Keys().PresentedCursor().row, 23);
  EXPECT_EQ(Keys().PresentedCursor().col, 0);
}

// ---- Dates, unit codes, lists ------------------------------------------------------------

struct PeriodCase {
  CalendarDate today;
  const char* companion;
};

class PayPeriodRunTest : public ProgramTest, public ::testing::WithParamInterface<PeriodCase> {};

// The date must be set before Run, which builds its clock from it. The companion file carries only
// the year of the pay period, so the last day of December 2024 has to give 2025, while the end of
// November still gives 2024.
TEST_P(PayPeriodRunTest, RunsForTheMonthAfterToday) {
  today_ = GetParam().today;
  Keys().Type(kEsc).Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(fs::exists(Root() / "xml" / LibraryPath(GetParam().companion)));
}

INSTANTIATE_TEST_SUITE_P(Dates, PayPeriodRunTest,
                         ::testing::Values(PeriodCase{{2024, 12, 31}, "1001 ΣΥΝΟΛΑ 2025.xml"},
                                           PeriodCase{{2024, 11, 30}, "1001 ΣΥΝΟΛΑ 2024.xml"},
                                           PeriodCase{{2025, 1, 1}, "1001 ΣΥΝΟΛΑ 2025.xml"}));

// A start with the pay period chosen in advance: the statements and the progress line of the
// second run (the first has no period to show yet) are that month's, whatever today is.
struct ChosenPeriodCase {
  std::optional<PayPeriod> period;
  const char* title;
  const char* companion;
};

class ChosenPeriodTest : public ProgramTest,
                         public ::testing::WithParamInterface<ChosenPeriodCase> {};

TEST_P(ChosenPeriodTest, IsThePeriodOfTheRunsAndOfTheProgressLine) {
  start_.period = GetParam().period;
  Keys().Type(kEsc).Type("1\r").Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  // Both runs are of unit 1 and the same period, so the second writes the same companion name and
  // one file is left.
  EXPECT_THAT(payroll::testing::NamesIn(Root() / "xml"), ElementsAre(GetParam().companion));
  std::vector<std::string> progress;
  for (const std::string& line : backend_.StatusRowsShown())
    if (line.find("Γράφω το") != std::string::npos) progress.push_back(line);
  // One progress line per run is expected; the index checks below rely on exactly two being
  // present.
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_THAT(progress[0], Not(HasSubstr(GetParam().title)));
  EXPECT_THAT(progress[1], HasSubstr(std::string(GetParam().title) + "   "));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, ChosenPeriodTest,
    ::testing::Values(ChosenPeriodCase{std::nullopt, "ΔΕΚΕΜΒΡΙΟΣ 2024", "1001 ΣΥΝΟΛΑ 2024.xml"},
                      ChosenPeriodCase{PayPeriod{3, 2031}, "ΜΑΡΤΙΟΣ 2031", "1001 ΣΥΝΟΛΑ 2031.xml"},
                      ChosenPeriodCase{PayPeriod{12, 2023}, "ΔΕΚΕΜΒΡΙΟΣ 2023",
                                       "1001 ΣΥΝΟΛΑ 2023.xml"}));

TEST_F(ProgramTest, AChosenPaperWidthIsOnTheParametersScreenAndCanBeChanged) {
  start_.paperWidth = 0;
  Keys().Press(keys::kDown).Press(keys::kDown).Type("\r").Type(kEsc).Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(RowAtKey(0, 20), HasSubstr("║ Χαρτί     : Φαρδύ"));
  EXPECT_THAT(RowAtKey(3, 20), HasSubstr("║ Χαρτί     : Στενό"));
}

// The raw string holds two backslashes, which JSON reads as one, so the code is "..\1001". Key 3,
// the blank, dismisses the message and the prompt then takes unit 2. That unit is given no
// employees here, so its run uses the month file left from the fixture's first tree.
TEST_F(ProgramTest, UnitCodeReachingOutsideIsRefusedBeforeAnyFileIsOpened) {
  Build(R"({"directories": [{"path": "sxoleia", "layout": "pay", "units": [
    {"UnitName": "ΚΑΚΟΣ", "UnitCode": "..\\1001"},
    {"UnitName": "ΚΑΛΟΣ", "UnitCode": "1002"}]}]})");
  Keys().Type(kEsc).Type("1\r").Type(" ").Type("2\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(RowAtKey(3, 24), HasSubstr("Ακατάλληλος κωδικός μονάδας: ..\\1001"));
  EXPECT_THAT(backend_.Runs(), ElementsAre("sxoleia/1002.for"));
  EXPECT_THAT(payroll::testing::NamesIn(Root() / "xml"), ElementsAre("1002 ΣΥΝΟΛΑ 2024.xml"));
  EXPECT_EQ(Keys().Sounds().size(), 1u);
}

// AllOf inside Contains asks for one row that meets both conditions; two separate checks could be
// satisfied by different rows.
TEST_F(ProgramTest, ProgressLineReachesTheScreenWhileTheUnitIsWritten) {
  Keys().Type(kEsc).Type("1\r").Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  const std::string writing = "Γράφω το 1ο ΓΥΜΝΑΣΙΟ ΑΡΤΑΣ...";
  // The period title is known from the first employee computed on, so only the second run has it.
  EXPECT_THAT(backend_.StatusRowsShown(),
              Contains(AllOf(HasSubstr(writing), Not(HasSubstr("ΔΕΚΕΜΒΡΙΟΣ")))));
  EXPECT_THAT(backend_.StatusRowsShown(),
              Contains(AllOf(HasSubstr("ΔΕΚΕΜΒΡΙΟΣ 2024"), HasSubstr(writing))));
}

// The file is first moved out of the directory, so key 3 finds the question on the screen with the
// two trailing blanks of the code still in it. The hook then puts the file back as "3001.EAP",
// without blanks and in upper case, and the Latin "n" counts as yes. The output name has no blanks
// either.
TEST_F(ProgramTest, CodeWithTrailingBlanksFindsTheMonthFileCopiedFromDos) {
  Build(R"({"directories": [{"path": "blanks", "layout": "pay", "folders": ["PRINTS"],
    "units": [{"UnitName": "ΕΣΠΕΡΙΝΟ", "UnitCode": "3001  ", "employees": [
      {"SerialNo": 1, "Surname": "ΖΗΣΗΣ", "Branch": "ΠΕ70", "Grade": "Β", "Step": 3}]}]}]})");
  ASSERT_TRUE(fs::exists(Root() / "blanks" / "3001  .eap"));
  fs::rename(Root() / "blanks" / "3001  .eap", Root() / "3001  .eap");
  // Missing under both names at first; the answer "yes" finds it without the blanks.
  hook_ = [this](std::size_t k) {
    if (k == 3) fs::rename(Root() / "3001  .eap", Root() / "blanks" / "3001.EAP");
  };
  Keys().Type(kEsc).Type("1\r").Type("n").Type(kEsc);
  EXPECT_EQ(Run("blanks"), 0);
  EXPECT_EQ(RowAtKey(3, 24),
            std::string(11, ' ') + "Το αρχείο 3001   ΔΕΝ ΥΠΑΡΧΕΙ. Να ξαναπροσπαθήσω;(Ν/Ο)");
  ASSERT_TRUE(fs::exists(Root() / "blanks" / "PRINTS" / "3001.for"));
  // Read from disk because the backend collects only from sxoleia and dioik, so this print file is
  // still in place.
  EXPECT_THAT(payroll::testing::ReadAll(Root() / "blanks" / "PRINTS" / "3001.for"),
              HasSubstr(Utf8Keys("ΖΗΣΗΣ")));
}

// End, Down and Enter in the empty list, and then "+", "." and "1" at the prompt, must each leave
// the program waiting for input without running anything. Row 6 shows the frame with 61 blanks in
// it.
TEST_F(ProgramTest, EmptyUnitListLeavesOnlyEsc) {
  Build(R"({"directories": [{"path": "sxoleia", "layout": "pay", "units": []}]})");
  Keys().Type(kEsc).Type("\r").Press(keys::kEnd).Press(keys::kDown).Type("\r");
  Keys().Type("+\r").Type(".\r").Type("1\r").Type(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(RowAtKey(2, 6), std::string(8, ' ') + "║" + std::string(61, ' ') + "║");
  EXPECT_THAT(backend_.Runs(), IsEmpty());
  EXPECT_THAT(FinalRow(20), HasSubstr(kThanks));
}

// The codes run from 5001 to 5060 and no employees are given, so no month file exists. The
// question naming 5060 therefore proves that End reached the sixtieth unit. The upper limit is
// right-aligned, so 60 has one blank fewer before it than 3 has in the range test above.
TEST_F(ProgramTest, MoreThanFiftyUnitsAreAllReachable) {
  std::string units;
  for (int i = 1; i <= 60; ++i)
    units += std::string(i > 1 ? "," : "") + R"({"UnitName": "ΜΟΝΑΔΑ )" + std::to_string(i) +
             R"(", "UnitCode": ")" + std::to_string(5000 + i) + "\"}";
  Build(R"({"directories": [{"path": "sxoleia", "layout": "pay", "units": [)" + units + "]}]}");
  Keys().Type(kEsc).Type("\r").Press(keys::kEnd).Type("\r").Type("o");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(RowAtKey(4, 24),
            std::string(11, ' ') + "Το αρχείο 5060 ΔΕΝ ΥΠΑΡΧΕΙ. Να ξαναπροσπαθήσω;(Ν/Ο)");
  EXPECT_THAT(RowAtKey(1, 25), HasSubstr("μέχρι   60"));
}

}  // namespace
}  // namespace payroll::test
