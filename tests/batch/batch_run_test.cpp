// Command-line statement runs over a data tree: the units chosen, one line each, the failures
// that skip a unit, and what keeps a run from starting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <regex>

#include "core/cp737.h"
#include "editions/schools_edition.h"
#include "editions/substitutes_edition.h"
#include "platform/paths.h"
#include "tests/support/command_line_fixture.h"
#include "tests/support/edition_with.h"
#include "tests/support/table_test.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::NamesIn;
using payroll::testing::ReadAll;
using ::testing::AllOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

// The numbers at the start of the unit lines of a run's output.
std::vector<int> UnitNumbers(const std::string& out) {
  std::vector<int> numbers;
  // The whole line has to match: optional blanks, digits, a blank, then anything. "  2 1002 ..."
  // yields 2, while the start and closing lines open with a Greek word and drop out, so the result
  // holds the unit lines alone, in printed order and with repeats kept.
  const std::regex unitLine(R"(^ *(\d+) .*)");
  for (const std::string& line : Lines(out))
    if (std::smatch m; std::regex_match(line, m, unitLine)) numbers.push_back(std::stoi(m[1]));
  return numbers;
}

// ---- Every unit of the demo installation ---------------------------------------------------

struct DemoCase {
  // Serves as the start directory, as the parent of the PRINTS folder that is inspected, and as
  // the test's name. It must therefore stay unique among the cases and made of letters, digits or
  // underscores, which is what GoogleTest accepts in a name.
  const char* dir;
  const Edition* edition;
  // The test adds --all itself, so a case gives just what its directory needs beyond that.
  std::vector<std::string> options;
  friend void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.dir; }
};

class DemoRunTest : public CommandLineTest, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoRunTest, WritesEveryUnitInOneCall) {
  BuildDemo();
  std::vector<std::string> arguments = GetParam().options;
  arguments.push_back("--all");
  const CommandResult run = Run(GetParam().dir, arguments, *GetParam().edition);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_THAT(run.err, IsEmpty());

  const std::vector<std::string> lines = Lines(run.out);
  const fs::path prints = Root() / GetParam().dir / "PRINTS";
  const std::vector<std::string> written = NamesIn(prints);
  // The print files found after the run give the number of units expected: one line for each, plus
  // the start line and the closing line. Were two units to share a print file, the files would be
  // fewer than the lines and this would fail. It is an ASSERT because the loop below indexes by
  // these lines.
  ASSERT_THAT(lines, SizeIs(written.size() + 2));
  EXPECT_EQ(lines.front(),
            "Περίοδος ΔΕΚΕΜΒΡΙΟΣ 2026 · υπηρεσίες " + std::to_string(written.size()));
  // Every demo directory has a record of order number 0, which the line counts.
  const std::regex unitLine(
      R"(^ +\d+ .*  (\d+) εργαζόμεν(ος|οι)  PRINTS[/\\](.+\.for)(  ευρήματα: .+ \(δείτε --check\))?$)");
  // Skips the first and the last line. With 3 units there are 5 lines and k takes 1, 2 and 3.
  for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
    std::smatch m;
    // Group 1 is the employee count and group 3 the file name after PRINTS and either separator.
    // The findings at the end are optional, so a unit that has some still counts as written. The
    // match must succeed before m is read below.
    ASSERT_TRUE(std::regex_match(lines[k], m, unitLine)) << lines[k];
    ASSERT_TRUE(fs::exists(prints / LibraryPath(m[3].str()))) << lines[k];
    // Without this, an empty statement would pass the next check as 0 equal to 0.
    EXPECT_GT(std::stoi(m[1]), 0) << lines[k];
    EXPECT_EQ(std::stoi(m[1]), EmployeeLinesIn(ReadAll(prints / LibraryPath(m[3].str()))))
        << lines[k];
  }
  const std::string n = std::to_string(written.size());
  EXPECT_EQ(lines.back(), "Καταστάσεις " + n + " · γράφτηκαν " + n + " · με λάθος 0");
}

// The cases have no name field, so the lambda names each test after its directory. The two
// administrative directories need the category option; the others run with the default.
INSTANTIATE_TEST_SUITE_P(
    Directories, DemoRunTest,
    ::testing::Values(DemoCase{"sxoleia", &kSchoolsEdition, {}},
                      DemoCase{"dioik", &kSchoolsEdition, {"--category", "administrative"}},
                      DemoCase{"anapl", &kSubstitutesEdition, {}},
                      DemoCase{"danapl", &kSubstitutesFbEdition, {"--category", "administrative"}}),
    [](const auto& test) { return std::string(test.param.dir); });

// The substitutes who serve all year keep every unit's list from being empty, whatever the month
// the demo is run for.
class DemoSubstitutesPeriodTest : public CommandLineTest,
                                  public ::testing::WithParamInterface<const char*> {};

// One tree serves both runs, as each directory has its own PRINTS folder. The edition is the same
// for both, unlike the demo cases above, where danapl runs with kSubstitutesFbEdition.
TEST_P(DemoSubstitutesPeriodTest, ListSomeoneInEveryUnit) {
  BuildDemo();
  const std::regex unitLine(R"(^ +\d+ .*  (\d+) εργαζόμεν(ος|οι)  PRINTS[/\\]\S+\.for(  .+)?$)");
  // The first element spells out std::pair so that the type of the list can be deduced; the second
  // is a bare brace list that takes the same type.
  for (const auto& [dir, category] :
       {std::pair{"anapl", "teaching"}, {"danapl", "administrative"}}) {
    const CommandResult run =
        Run(dir, {"--all", "--period", GetParam(), "--category", category}, kSubstitutesEdition);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Start line, at least one unit, closing line. With fewer, the loop would check nothing and
    // the test would pass on an empty run.
    ASSERT_GE(lines.size(), 3u) << run.out;
    for (std::size_t k = 1; k + 1 < lines.size(); ++k) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(lines[k], m, unitLine)) << lines[k];
      EXPECT_GT(std::stoi(m[1]), 0) << dir << ": " << lines[k];
    }
  }
}

// July and August stand next to winter months, and the years run from 2024 to 2035, so that a list
// filled just by people serving part of a year would come out empty somewhere.
INSTANTIATE_TEST_SUITE_P(Months, DemoSubstitutesPeriodTest,
                         ::testing::Values("2024-01", "2025-07", "2026-08", "2027-07", "2031-02",
                                           "2035-12"));

// ---- A unit that fails is skipped, the others go on ----------------------------------------

struct FailureCase {
  const char* name;
  const char* failingUnit;  // JSON of unit 1; unit 2 is sound
  // Looked for as a substring, so a case may give just the beginning, as MissingMonthFile does by
  // breaking off inside the parenthesis.
  std::string message;      // after "παραλείφθηκε: "
  friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class UnitFailureTest : public CommandLineTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void SetUp() override {
    // The case's JSON is spliced in as the first element of the units array. It must be one
    // complete object without a trailing comma, because the text after it supplies the comma
    // before unit 2.
    Build(std::string(R"({"directories": [
      {"path": "data", "layout": "pay", "folders": ["PRINTS"], "units": [)") +
          GetParam().failingUnit + R"(,
        {"UnitName": "ΚΑΛΟ ΣΧΟΛΕΙΟ", "UnitCode": "2002", "employees": [
          {"SerialNo": 1, "Surname": "ΑΝΤΩΝΙΟΥ", "FirstName": "ΜΑΡΙΑ", "Branch": "ΠΕ70",
           "Grade": "Β", "Step": 3, "OldStep": 10, "Children": 2}]}]},
      {"path": "xml"}]})");
    // This is the print file that code 1001 names. It is put there after the tree is built and
    // before the run, so the test can tell a statement left alone from one emptied or replaced by
    // the failing unit.
    root_.Write("data/PRINTS/1001.for", "earlier statement");
  }
};

TEST_P(UnitFailureTest, ReportsTheGreekMessageAndWritesTheOthers) {
  const CommandResult run = Run("data", {"--all"});
  // One skipped unit is enough for status 1, even though the other was written. A bad choice of
  // units gives 2 and a stopped run 255, as the tests further down expect.
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_THAT(lines, SizeIs(4)) << run.out;
  EXPECT_THAT(lines[1], StartsWith("  1 "));
  EXPECT_THAT(lines[1], HasSubstr("  παραλείφθηκε: " + GetParam().message));
  // EndsWith leaves no room for findings after the file name, so unit 2 has to be free of them.
  // With a single employee the noun is in the singular.
  EXPECT_THAT(lines[2], AllOf(StartsWith("  2 2002       ΚΑΛΟ ΣΧΟΛΕΙΟ"),
                              EndsWith("1 εργαζόμενος  " + kPrintsFolder + "2002.for")));
  EXPECT_EQ(lines[3], "Καταστάσεις 2 · γράφτηκαν 1 · με λάθος 1");
  // The failed run leaves the earlier statement as it was and nothing half-written behind.
  EXPECT_EQ(ReadAll(Root() / "data/PRINTS/1001.for"), "earlier statement");
  // The matcher lists the whole folder, so a temporary file left by the failed unit would break
  // it.
  EXPECT_THAT(NamesIn(Root() / "data/PRINTS"), ElementsAre("1001.for", "2002.for"));
}

// MissingMonthFile has no employees list, and the run then misses 1001.eap.
// CodeNamingAnotherDirectory has none either, yet its message is about the code, so the code is
// refused before the month file is looked for. Its doubled backslash is a JSON escape in the raw
// string and a C++ escape in the message; both mean ..\1001.
INSTANTIATE_TEST_SUITE_P(
    Failures, UnitFailureTest,
    ::testing::Values(
        FailureCase{"MissingMonthFile", R"({"UnitName": "ΧΩΡΙΣ ΑΡΧΕΙΟ", "UnitCode": "1001"})",
                    "Δε βρίσκω το αρχείο (run-time error 2: 1001.eap"},
        FailureCase{"UnknownGrade", R"({"UnitName": "ΛΑΘΟΣ ΒΑΘΜΟΣ", "UnitCode": "1001",
                      "employees": [{"SerialNo": 1, "Surname": "Α", "FirstName": "Β",
                      "Branch": "ΠΕ70", "Grade": "Ζ", "Step": 1, "OldStep": 1}]})",
                    "Λάθος Βαθμός (stop code 10)"},
        FailureCase{"UnknownBranch", R"({"UnitName": "ΛΑΘΟΣ ΚΛΑΔΟΣ", "UnitCode": "1001",
                      "employees": [{"SerialNo": 1, "Surname": "Α", "FirstName": "Β",
                      "Branch": "ΧΧ01", "Grade": "Α", "Step": 1, "OldStep": 1}]})",
                    "Λάθος Κλάδος (stop code 7)"},
        FailureCase{"CodeNamingAnotherDirectory",
                    R"({"UnitName": "ΠΟΝΗΡΟΣ ΚΩΔΙΚΟΣ", "UnitCode": "..\\1001"})",
                    "Ακατάλληλος κωδικός μονάδας: ..\\1001"}),
    ::payroll::test::CaseName{});

TEST_F(CommandLineTest, MissingOutputFoldersFailEveryUnit) {
  Build(kSmallTree);
  // PRINTS stays in place: the lack of the companion folder alone is enough to fail a unit.
  fs::remove_all(Root() / "xml");
  const CommandResult run = Run("sxoleia", {"--unit", "1-2"});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_THAT(lines, SizeIs(4));
  for (const std::string& line : {lines[1], lines[2]})
    EXPECT_THAT(line, HasSubstr("παραλείφθηκε: Δε βρίσκω το μονοπάτι")) << line;
  // The total counts the units chosen, 2, and not the 3 that the list holds. The run does start,
  // and each unit reports the missing path on its own line.
  EXPECT_EQ(lines[3], "Καταστάσεις 2 · γράφτηκαν 0 · με λάθος 2");
}

TEST_F(CommandLineTest, NoUnitListKeepsTheRunFromStarting) {
  Build(kSmallTree);
  // The directory exists but holds no unit list, so what is reported is a missing file and not a
  // missing path.
  fs::create_directory(Root() / "empty");
  const CommandResult run = Run("sxoleia", {"--data", "../empty", "--all"});
  // --all cannot be resolved without the list, so not even the start line is printed. The message
  // goes to the error stream under the program's name, and the status is 1, not the 2 of a bad
  // choice.
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, IsEmpty());
  EXPECT_THAT(run.err, StartsWith("payroll-schools: Δε βρίσκω το αρχείο (run-time error 2"));
}

// ---- Choosing the units ---------------------------------------------------------------------

struct ChoiceCase {
  const char* name;
  std::vector<std::string> options;
  // The numbers expected in the output, in list order, whatever order the options use.
  std::vector<int> units;
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class UnitChoiceTest : public CommandLineTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(UnitChoiceTest, RunsEachChosenUnitOnceInListOrder) {
  Build(kSmallTree);
  const CommandResult run = Run("sxoleia", GetParam().options);
  // Order and length both count: a unit run twice would show as 2, 2 where 2 is expected.
  EXPECT_THAT(UnitNumbers(run.out), ElementsAreArray(GetParam().units)) << run.out << run.err;
}

// The tree's codes are 1001, 1002 and ΕΠ1003. Numbers, ranges and codes add up to one set: in
// SameUnitTwice three options all name unit 2, which runs once. In CodeInSmallLetters the codes
// name units 3 and 1 in that order, and Greek small letters match the capitals of the list, giving
// 1, 3.
INSTANTIATE_TEST_SUITE_P(
    Choices, UnitChoiceTest,
    ::testing::Values(ChoiceCase{"OneNumber", {"--unit", "2"}, {2}},
                      ChoiceCase{"ListInAnyOrder", {"--unit", "3,1"}, {1, 3}},
                      ChoiceCase{"RangeAndCode", {"-u", "1-2", "--code", "ΕΠ1003"}, {1, 2, 3}},
                      ChoiceCase{"SameUnitTwice", {"-u", "2", "-u", "2", "-k", "1002"}, {2}},
                      ChoiceCase{"CodeWithoutItsTrailingBlanks", {"--code", "1002"}, {2}},
                      ChoiceCase{"CodeInSmallLetters", {"--code", "επ1003,1001"}, {1, 3}},
                      ChoiceCase{"All", {"--all"}, {1, 2, 3}}),
    ::payroll::test::CaseName{});

struct BadChoiceCase {
  const char* name;
  std::vector<std::string> options;
  // Everything between the program's name and the line end, compared in full. It closes with the
  // part that could not be resolved: just 4 out of "1,4", but the range "2-9" as a whole, although
  // units 2 and 3 exist.
  const char* message;
  friend void PrintTo(const BadChoiceCase& c, std::ostream* os) { *os << c.name; }
};

class BadUnitChoiceTest : public CommandLineTest,
                          public ::testing::WithParamInterface<BadChoiceCase> {};

TEST_P(BadUnitChoiceTest, EndsWithStatus2BeforeAnyUnitRuns) {
  Build(kSmallTree);
  const CommandResult run = Run("sxoleia", GetParam().options);
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.out, IsEmpty());
  EXPECT_EQ(run.err, std::string("payroll-schools: ") + GetParam().message + "\n");
  // In two of the cases unit 1 is a valid choice beside the bad one. The empty folder shows that
  // the whole choice is checked before the first unit is written.
  EXPECT_THAT(NamesIn(Root() / "sxoleia/PRINTS"), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Choices, BadUnitChoiceTest,
    ::testing::Values(
        BadChoiceCase{
            "NumberPastTheList",
            {"--unit", "1,4"},
            "ο κατάλογος έχει τις υπηρεσίες 1 έως 3 / the unit list holds units 1 to 3: 4"},
        BadChoiceCase{"RangePastTheList",
                      {"--unit", "2-9"},
                      "ο κατάλογος έχει τις υπηρεσίες 1 έως 3 / the unit list holds units 1 to 3: "
                      "2-9"},
        BadChoiceCase{"UnknownCode",
                      {"--unit", "1", "--code", "9999"},
                      "δεν υπάρχει υπηρεσία με κωδικό / no unit has the code 9999"}),
    ::payroll::test::CaseName{});

// ---- Data directory, pay period --------------------------------------------------------------

class DataDirectoryTest : public CommandLineTest,
                          public ::testing::WithParamInterface<std::string> {};

TEST_P(DataDirectoryTest, IsFoundInHostOrDosFormWhateverTheCase) {
  Build(kSmallTree);
  // The temporary root is known only when the test runs, so the parameter "absolute" is a marker
  // replaced here by the real path; the other forms are passed as they stand.
  const std::string dir = GetParam() == "absolute" ? (Root() / "dioik").string() : GetParam();
  std::vector<fs::path> during;
  // The stop question is asked before a unit runs, which makes it a way to look at the current
  // directory in the middle of the run. Answering false lets the run go on.
  stop_ = [&during] {
    during.push_back(fs::current_path());
    return false;
  };
  const CommandResult run = Run("sxoleia", {"--data", dir, "--all", "-c", "administrative"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Each holds for an empty list as well, so Not(IsEmpty()) is needed to prove that the question
  // was asked at all.
  EXPECT_THAT(during, AllOf(Not(IsEmpty()), Each(Root() / "sxoleia")))
      << "the run names its files inside the data directory without entering it";
  EXPECT_THAT(NamesIn(Root() / "dioik/PRINTS"), ElementsAre("2001.for"));
  // The u8 prefix has the name read as UTF-8 on every platform. Its spelling is matched exactly,
  // including the two blanks and the Latin i after Δ, so retyping it in Greek letters would break
  // the check.
  EXPECT_TRUE(fs::exists(Root() / u8"xml/2001 ΣΥΝΟΛΑ 2024  Δiοικ.xml"));
  // The line names the print file as seen from the start directory, ready to paste.
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_THAT(lines, SizeIs(3));
  // The path is whatever follows the last pair of blanks. This relies on the line having no
  // findings at its end, since those are also set off by two blanks; the next check would then
  // fail.
  const std::string path = lines[1].substr(lines[1].rfind("  ") + 2);
  EXPECT_THAT(path, EndsWith(kPrintsFolder + "2001.for"));
  // Compares the files themselves and not the spelling, so either slash and either case will do.
  // An absolute path on the right of / replaces the left side, which lets the same expression
  // serve the "absolute" case.
  EXPECT_TRUE(fs::equivalent(Root() / "sxoleia" / path, Root() / "dioik/PRINTS/2001.for")) << path;
}

INSTANTIATE_TEST_SUITE_P(Forms, DataDirectoryTest,
                         ::testing::Values("../dioik", "..\\DIOIK", "absolute"));

struct PeriodCase {
  const char* name;
  CalendarDate today;
  std::vector<std::string> options;
  const char* startLine;
  // The one file expected in xml. Its name carries the year but not the month, so the month is
  // checked through startLine.
  const char* companion;
  friend void PrintTo(const PeriodCase& c, std::ostream* os) { *os << c.name; }
};

class PayPeriodTest : public CommandLineTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PayPeriodTest, IsTheMonthAfterTodayUnlessGiven) {
  Build(kSmallTree);
  today_ = GetParam().today;
  std::vector<std::string> arguments = GetParam().options;
  // A single unit keeps the xml folder down to one companion file, which the last check lists in
  // full.
  arguments.insert(arguments.end(), {"--unit", "1"});
  const CommandResult run = Run("sxoleia", arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out).at(0), GetParam().startLine);
  EXPECT_THAT(NamesIn(Root() / "xml"), ElementsAre(GetParam().companion));
}

// 15 November 2024 gives December 2024. 31 December 2024 must carry into the next year and give
// January 2025, not a thirteenth month of 2024. When --period is given, in either form, the date
// of today plays no part.
INSTANTIATE_TEST_SUITE_P(Periods, PayPeriodTest,
                         ::testing::Values(PeriodCase{"FromToday",
                                                      {2024, 11, 15},
                                                      {},
                                                      "Περίοδος ΔΕΚΕΜΒΡΙΟΣ 2024 · υπηρεσίες 1",
                                                      "1001 ΣΥΝΟΛΑ 2024.xml"},
                                           PeriodCase{"FromDecemberIntoTheNextYear",
                                                      {2024, 12, 31},
                                                      {},
                                                      "Περίοδος ΙΑΝΟΥΑΡΙΟΣ 2025 · υπηρεσίες 1",
                                                      "1001 ΣΥΝΟΛΑ 2025.xml"},
                                           PeriodCase{"GivenAsYearAndMonth",
                                                      {2024, 11, 15},
                                                      {"--period", "2026-03"},
                                                      "Περίοδος ΜΑΡΤΙΟΣ 2026 · υπηρεσίες 1",
                                                      "1001 ΣΥΝΟΛΑ 2026.xml"},
                                           PeriodCase{"GivenAsMonthAndYear",
                                                      {2024, 11, 15},
                                                      {"--period", "01/2023"},
                                                      "Περίοδος ΙΑΝΟΥΑΡΙΟΣ 2023 · υπηρεσίες 1",
                                                      "1001 ΣΥΝΟΛΑ 2023.xml"}),
                         ::payroll::test::CaseName{});

// ---- Several units at once ----------------------------------------------------------------

// Two codes that share the 8 characters naming the month and print files: the second unit's
// statement is the one that stays, as when the units run one after the other. Run a few times,
// as two units written at once would race for the file.
// Two units whose codes start with the same 8 characters share a print file: the first writes
// it, and the second is skipped on its line as a clash with the first.
TEST_F(CommandLineTest, AUnitSharingAnEarlierUnitsPrintFileIsSkipped) {
  // Both codes have 9 characters and differ in the last, so the month and print files are named
  // 12345678 for both. The second unit and the third have no employees of their own; the third is
  // there to show that the run goes on after the clash.
  Build(R"({"directories": [{"path": "data", "layout": "pay", "folders": ["PRINTS"], "units": [
      {"UnitName": "ΠΡΩΤΟ", "UnitCode": "12345678A", "employees": [
        {"SerialNo": 1, "Surname": "ΑΝΤΩΝΙΟΥ", "FirstName": "ΜΑΡΙΑ", "Branch": "ΠΕ70",
         "Grade": "Β", "Step": 3, "OldStep": 10}]},
      {"UnitName": "ΔΕΥΤΕΡΟ", "UnitCode": "12345678B"},
      {"UnitName": "ΤΡΙΤΟ", "UnitCode": "1001"}]},
    {"path": "xml"}]})");
  // Gives unit 3 the month file that its entry does not create. Without it that unit would fail
  // too, for a different reason, and its line would not end in the print file.
  fs::copy_file(Root() / "data/12345678.eap", Root() / "data/1001.eap");
  // With two jobs the first two units could overlap, so the clash has to be settled by list order
  // and not by which one finishes first.
  const CommandResult result = Run("data", {"--all", "--jobs", "2"});
  EXPECT_EQ(result.status, 1) << result.err;
  const std::vector<std::string> lines = Lines(result.out);
  ASSERT_THAT(lines, SizeIs(5));
  EXPECT_THAT(lines[2], AllOf(StartsWith("  2 12345678B"),
                              EndsWith("παραλείφθηκε: ίδια αρχεία με την υπηρεσία 1")));
  EXPECT_THAT(lines[3], EndsWith(kPrintsFolder + "1001.for"));
  // The print file is in code page 737, so it is converted before a UTF-8 Greek name can be found
  // in it.
  const std::string statement = cp737::ToUtf8(ReadAll(Root() / "data/PRINTS/12345678.for"));
  EXPECT_THAT(statement, HasSubstr("ΠΡΩΤΟ"));
  // Companion names keep the full code, so the second unit's would not have collided. It is
  // missing because the unit is skipped as a whole, not just its print file.
  EXPECT_THAT(NamesIn(Root() / "xml"),
              ElementsAre("1001 ΣΥΝΟΛΑ 2024.xml", "12345678A ΣΥΝΟΛΑ 2024.xml"));
}

// The schools computation, counting the rules of a period that it builds.
class RulesCountingPay final : public PayComputation {
 public:
  std::unique_ptr<const PeriodRules> RulesFor(PayPeriod period,
                                              StaffCategory category) const override {
    // Counted before the call is passed on, so an attempt that throws counts as well.
    ++built;
    return kSchoolsEdition.payComputation.RulesFor(period, category);
  }
  // Passes on the rules made by RulesFor above. Both methods forward to the same schools
  // computation, so the rules it receives are of the kind it builds.
  PayMonth Compute(RecordView bytes, const PeriodRules& rules) const override {
    return kSchoolsEdition.payComputation.Compute(bytes, rules);
  }
  // mutable because RulesFor is const, and atomic because units running side by side could call it
  // from several threads.
  mutable std::atomic<int> built = 0;
};

struct SharedRulesCase {
  const char* name;
  std::vector<std::string> options;
  friend void PrintTo(const SharedRulesCase& c, std::ostream* os) { *os << c.name; }
};

class SharedRulesTest : public CommandLineTest,
                        public ::testing::WithParamInterface<SharedRulesCase> {};

// The units of a run share one period and staff category, so the rules are built once for all.
TEST_P(SharedRulesTest, AreBuiltOnceForEveryUnitOfTheRun) {
  Build(kSmallTree);
  // Has to outlive the run: the edition made from it works on this very object, and the count is
  // read from it afterwards.
  const RulesCountingPay pay;
  const CommandResult run =
      Run("sxoleia", GetParam().options, test::EditionWith(kSchoolsEdition, pay));
  // Shows that the second unit was reached. If the run had ended after the first, a count of 1
  // would prove nothing.
  EXPECT_THAT(run.out, HasSubstr("1002")) << run.err;
  EXPECT_EQ(pay.built, 1);
}

// Covers parallel units, where each worker might build its own rules, one job, where each turn of
// the loop might, and --check, which goes over the units without the aim of writing statements.
INSTANTIATE_TEST_SUITE_P(Runs, SharedRulesTest,
                         ::testing::Values(SharedRulesCase{"SideBySide", {"--unit", "1-2"}},
                                           SharedRulesCase{"OneAfterTheOther",
                                                           {"--unit", "1-2", "--jobs", "1"}},
                                           SharedRulesCase{"Check", {"--check", "--unit", "1-2"}}),
                         ::payroll::test::CaseName{});

// ---- Progress, stop, list -------------------------------------------------------------------

TEST_F(CommandLineTest, ProgressBarOnATerminalIsRedrawnAndErasedAtTheEnd) {
  Build(kSmallTree);
  terminal_ = true;
  const CommandResult run = Run("sxoleia", {"--unit", "1-2"});
  EXPECT_EQ(run.status, 0);
  // Carriage return, then the terminal sequence that clears to the end of the line.
  const std::string erase = "\r\x1b[K";
  // The bar has 30 cells filled in proportion to the finished units: 1 of 2 fills 15. The code
  // after the count is that of the unit just finished, so it is blank at 0/2.
  const std::string half = std::string("[") + Repeat("█", 15) + Repeat("░", 15) + "] 1/2 1001";
  const std::string full = std::string("[") + Repeat("█", 30) + "] 2/2 1002";
  // Each drawing begins with an erase, and another erase clears the bar after it, which explains
  // the doubled ones. Three drawings, 0/2, 1/2 and 2/2, are each cleared in this way, so the last
  // leaves an empty line. The string is compared whole, so an extra redraw would fail.
  EXPECT_EQ(run.progress, erase + "[" + Repeat("░", 30) + "] 0/2 " + erase + erase + half + erase +
                              erase + full + erase);
  EXPECT_THAT(run.out, Not(HasSubstr("\x1b"))) << "the unit lines stay plain";
}

TEST_F(CommandLineTest, NoProgressBarForOneUnitOrWithoutATerminal) {
  Build(kSmallTree);
  terminal_ = true;
  // The terminal is there, as in the test above, but a single unit is not enough to bring up the
  // bar.
  EXPECT_THAT(Run("sxoleia", {"--unit", "1"}).progress, IsEmpty());
  terminal_ = false;
  EXPECT_EQ(Run("sxoleia", {"--unit", "1-2"}).status, 0);
}

TEST_F(CommandLineTest, StopEndsTheRunBeforeTheNextUnit) {
  Build(kSmallTree);
  int asked = 0;
  // False the first time and true from then on: unit 1 is let through, and the question before the
  // next unit ends the run.
  stop_ = [&asked] { return ++asked > 1; };
  const CommandResult run = Run("sxoleia", {"--all"});
  EXPECT_EQ(run.status, 255);
  EXPECT_THAT(UnitNumbers(run.out), ElementsAre(1));
  // The closing line accounts for all 3 chosen units: 1 written, 0 failed, 2 not run. Units not
  // reached are not counted as failures, and the statement already written is kept.
  EXPECT_EQ(Lines(run.out).back(),
            "Καταστάσεις 3 · γράφτηκαν 1 · με λάθος 0 · διακοπή, δεν έτρεξαν 2");
  EXPECT_THAT(NamesIn(Root() / "sxoleia/PRINTS"), ElementsAre("1001.for"));
}

TEST_F(CommandLineTest, ListShowsTheNumbersCodesNamesAndOfficers) {
  Build(kSmallTree);
  const CommandResult run = Run("sxoleia", {"--list"});
  EXPECT_EQ(run.status, 0);
  // Exactly three lines, so --list prints neither the start line nor the closing one. The columns
  // are padded by characters, not bytes: 1001 is followed by 7 blanks and ΕΠ1003 by 5, although
  // each Greek letter takes two bytes in UTF-8.
  EXPECT_THAT(Lines(run.out),
              ElementsAre("  1 1001       1ο ΓΥΜΝΑΣΙΟ ΑΡΤΑΣ          ΠΑΠΑΣ ΓΕΩΡΓΙΟΣ",
                          "  2 1002       2ο ΛΥΚΕΙΟ ΑΡΤΑΣ            ΚΩΣΤΑΣ ΜΑΡΚΟΣ",
                          "  3 ΕΠ1003     ΕΠΑΛ ΑΡΤΑΣ                 ΔΗΜΟΥ ΑΝΝΑ"));
  EXPECT_THAT(NamesIn(Root() / "sxoleia/PRINTS"), IsEmpty());
}

}  // namespace
}  // namespace payroll::test
