// The options of the programs' command line: their values, the mistakes that end a run with
// status 2, help and version, and the built programs themselves.
#include "programs/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "editions/schools_edition.h"
#include "editions/substitutes_edition.h"
#include "shell/version_text.h"
#include "tests/support/command_line_fixture.h"
#include "tests/support/table_test.h"

namespace payroll::test {
namespace {

using payroll::testing::NamesIn;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// ---- Option values --------------------------------------------------------------------------

template <class Value>
struct ValueCase {
  // One text as typed after an option and what its parser makes of it. An empty optional means the
  // parser must refuse the text, which keeps a refusal apart from values that are themselves 0.
  const char* text;
  std::optional<Value> value;
  // The quotes make an empty text or a trailing blank visible in a failure message.
  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

using PrinterCase = ValueCase<PrinterType>;
class PrinterTypeTest : public ::testing::TestWithParam<PrinterCase> {};

// Number and name lead to the same value, so a user may type either one.
TEST_P(PrinterTypeTest, IsANumberOrTheNameShown) {
  EXPECT_EQ(ParsePrinterType(GetParam().text), GetParam().value);
}

// Names match whatever their case, and hyphens may stand for blanks: "hp-laser-2" is kHpLaser2.
// "Epson Mode" may be shortened to "EPSON", but "mode" or "laser" alone is refused. Numbers are
// taken only in their plain form: "5" is the last one accepted here, and "04" fails for its
// leading zero.
INSTANTIATE_TEST_SUITE_P(
    Values, PrinterTypeTest,
    ::testing::Values(PrinterCase{"0", PrinterType::kHpLaser}, PrinterCase{"5", PrinterType::kIbm},
                      PrinterCase{"HP Laser", PrinterType::kHpLaser},
                      PrinterCase{"hp-laser-2", PrinterType::kHpLaser2},
                      PrinterCase{"Epson Mode", PrinterType::kEpson},
                      PrinterCase{"EPSON", PrinterType::kEpson},
                      PrinterCase{"ibm", PrinterType::kIbm},
                      PrinterCase{"Windows", PrinterType::kWindows},
                      PrinterCase{"brother", PrinterType::kBrother}, PrinterCase{"6", std::nullopt},
                      PrinterCase{"-1", std::nullopt}, PrinterCase{"04", std::nullopt},
                      PrinterCase{"laser", std::nullopt}, PrinterCase{"mode", std::nullopt},
                      PrinterCase{"", std::nullopt}));

using PeriodValueCase = ValueCase<PayPeriod>;
class PeriodValueTest : public ::testing::TestWithParam<PeriodValueCase> {};

// PayPeriod lists the month first, so "2024-12" has to come out as {12, 2024}.
TEST_P(PeriodValueTest, IsAMonthOfAFourDigitYear) {
  EXPECT_EQ(ParsePeriod(GetParam().text), GetParam().value);
}

// Two forms are taken, year-month with a hyphen and month/year with a slash; swapping the
// separators, as in "2024/12" or "12-2024", is refused. The month needs two digits from 01 to 12,
// and a year with a leading zero does not count as four digits. "2024-+1" has the right length,
// but a number parser that allows a sign would read it as January.
INSTANTIATE_TEST_SUITE_P(Values, PeriodValueTest,
                         ::testing::Values(PeriodValueCase{"2024-12", PayPeriod{12, 2024}},
                                           PeriodValueCase{"01/2025", PayPeriod{1, 2025}},
                                           PeriodValueCase{"2024-13", std::nullopt},
                                           PeriodValueCase{"2024-00", std::nullopt},
                                           PeriodValueCase{"00/2024", std::nullopt},
                                           PeriodValueCase{"2024-1", std::nullopt},
                                           PeriodValueCase{"12/24", std::nullopt},
                                           PeriodValueCase{"2024/12", std::nullopt},
                                           PeriodValueCase{"12-2024", std::nullopt},
                                           PeriodValueCase{"0999-05", std::nullopt},
                                           PeriodValueCase{"2024-+1", std::nullopt},
                                           PeriodValueCase{"", std::nullopt}));

using RangeCase = ValueCase<UnitRange>;
class UnitRangeTest : public ::testing::TestWithParam<RangeCase> {};

// A single number is a range with equal ends: "7" gives {7, 7}.
TEST_P(UnitRangeTest, IsANumberOrAnAscendingRange) {
  EXPECT_EQ(ParseUnitRange(GetParam().text), GetParam().value);
}

// Both ends start from 1 and the second may not be below the first, though "5-5" is allowed. The
// whole text must be used up, so the blank in "1 " and the third part of "1-2-3" are mistakes.
// "123456" consists of digits only and is still refused, so there is a limit to the size.
INSTANTIATE_TEST_SUITE_P(
    Values, UnitRangeTest,
    ::testing::Values(RangeCase{"7", UnitRange{7, 7}}, RangeCase{"3-12", UnitRange{3, 12}},
                      RangeCase{"5-5", UnitRange{5, 5}}, RangeCase{"0", std::nullopt},
                      RangeCase{"0-2", std::nullopt}, RangeCase{"7-3", std::nullopt},
                      RangeCase{"-2", std::nullopt}, RangeCase{"2-", std::nullopt},
                      RangeCase{"1-2-3", std::nullopt}, RangeCase{"1 ", std::nullopt},
                      RangeCase{"x", std::nullopt}, RangeCase{"123456", std::nullopt},
                      RangeCase{"", std::nullopt}));

using CategoryCase = ValueCase<StaffCategory>;
class CategoryTest : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryTest, IsTeachingOrAdministrative) {
  EXPECT_EQ(ParseCategory(GetParam().text), GetParam().value);
}

// "0" and "1" are taken beside the words, and case does not matter. A near miss such as "teachers"
// is refused and not matched by its beginning.
INSTANTIATE_TEST_SUITE_P(
    Values, CategoryTest,
    ::testing::Values(CategoryCase{"teaching", StaffCategory::kTeaching},
                      CategoryCase{"0", StaffCategory::kTeaching},
                      CategoryCase{"Administrative", StaffCategory::kAdministrative},
                      CategoryCase{"1", StaffCategory::kAdministrative},
                      CategoryCase{"teachers", std::nullopt}, CategoryCase{"2", std::nullopt},
                      CategoryCase{"", std::nullopt}));

using PaperCase = ValueCase<int>;
class PaperWidthTest : public ::testing::TestWithParam<PaperCase> {};

// The values run against the order of the words: narrow is 1 and wide is 0.
TEST_P(PaperWidthTest, IsNarrowOrWide) {
  EXPECT_EQ(ParsePaperWidth(GetParam().text), GetParam().value);
}

// Here the number is no substitute for the word: "0" is refused although it is the value of wide.
INSTANTIATE_TEST_SUITE_P(Values, PaperWidthTest,
                         ::testing::Values(PaperCase{"narrow", 1}, PaperCase{"Wide", 0},
                                           PaperCase{"WIDE", 0}, PaperCase{"0", std::nullopt},
                                           PaperCase{"tall", std::nullopt},
                                           PaperCase{"", std::nullopt}));

// ---- The interactive program with a month or paper chosen -----------------------------------

struct StartCase {
  const char* name;
  std::vector<std::string> arguments;
  // Stays empty when the option is not given, so the screen can tell no choice from a chosen one.
  std::optional<PayPeriod> period;
  // Needs the optional as well, because 0 is a real choice, wide paper.
  std::optional<int> paperWidth;
  friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class InteractiveStartTest : public CommandLineTest,
                             public ::testing::WithParamInterface<StartCase> {};

// Replaces the interactive program with a function that records what it is given. That shows the
// options reach it unchanged and that its result becomes the status of the run, without a
// terminal.
TEST_P(InteractiveStartTest, StartsTheScreenWithTheChoicesAndEndsWithItsStatus) {
  Build(kSmallTree);
  std::vector<StartChoices> starts;
  // The list is captured by reference and must outlive the run below. The returned 7 differs from
  // the statuses 0, 1 and 2 of the other tests, so it can only have come from here.
  interactive_ = [&starts](const StartChoices& start) {
    starts.push_back(start);
    return 7;
  };
  const CommandResult run = Run("sxoleia", GetParam().arguments);
  EXPECT_EQ(run.status, 7);
  EXPECT_THAT(run.out, IsEmpty());
  EXPECT_THAT(run.err, IsEmpty());
  // Stops the test before starts[0] is read if the screen was not started at all.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].period, GetParam().period);
  EXPECT_EQ(starts[0].paperWidth, GetParam().paperWidth);
  // Starting the screen must not print any statement by itself.
  EXPECT_THAT(NamesIn(Root() / "sxoleia/PRINTS"), IsEmpty());
}

// An empty pair of braces is an option left out, so the Period case must leave the paper unset and
// the Paper case the month. Both gives the options in the other order to show that order does not
// matter.
INSTANTIATE_TEST_SUITE_P(
    Choices, InteractiveStartTest,
    ::testing::Values(
        StartCase{"Period", {"--period", "2031-03"}, PayPeriod{3, 2031}, {}},
        StartCase{"OtherForm", {"--period", "12/2023"}, PayPeriod{12, 2023}, {}},
        StartCase{"Paper", {"--paper", "wide"}, {}, 0},
        StartCase{"Both", {"--paper", "narrow", "--period", "2025-01"}, PayPeriod{1, 2025}, 1}),
    ::payroll::test::CaseName{});

// The month and paper options start the screen only when no units are chosen. With --code in the
// same line the run prints at once and the month applies to that run.
TEST_F(CommandLineTest, AStatementRunWithAPeriodStartsNoScreen) {
  Build(kSmallTree);
  bool started = false;
  // Returns 0, the same status as a good run, so the flag and not the status tells whether the
  // screen was started.
  interactive_ = [&started](const StartChoices&) {
    started = true;
    return 0;
  };
  const CommandResult run =
      Run("sxoleia", {"--code", "1001", "--period", "2031-03", "--paper", "wide"});
  // Puts the program's own error text into the failure message.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(started);
  // One code was given, so the heading counts one unit, and it names the month from --period.
  EXPECT_THAT(run.out, StartsWith("Περίοδος ΜΑΡΤΙΟΣ 2031 · υπηρεσίες 1"));
}

// ---- Mistakes on the command line -----------------------------------------------------------

struct MistakeCase {
  const char* name;
  std::vector<std::string> arguments;
  // Only a part has to match, so a case can leave out the option library's own wording.
  const char* message;  // in the error stream
  friend void PrintTo(const MistakeCase& c, std::ostream* os) { *os << c.name; }
};

class BadOptionsTest : public CommandLineTest, public ::testing::WithParamInterface<MistakeCase> {};

// The mistake must be found before any work starts: both places for output, the prints and the xml
// directory, are checked to be empty.
TEST_P(BadOptionsTest, EndWithAMessageAndStatus2WritingNothing) {
  Build(kSmallTree);
  const CommandResult run = Run("sxoleia", GetParam().arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.out, IsEmpty());
  EXPECT_THAT(run.err, HasSubstr(GetParam().message));
  EXPECT_THAT(NamesIn(Root() / "sxoleia/PRINTS"), IsEmpty());
  EXPECT_THAT(NamesIn(Root() / "xml"), IsEmpty());
}

// The first case holds the full message: program name, Greek text, the library's text in brackets
// and the pointer to --help. Lists are split at commas and only the bad part is named, so "1,3-2"
// complains of 3-2 alone. --jobs refuses 0 as well as 257, with the same text as for a value that
// is no number. A lone --period would start the screen, but together with --printer it needs
// units, hence the demand for --all, --unit or --code.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadOptionsTest,
    ::testing::Values(
        MistakeCase{"UnknownOption",
                    {"--all", "--bogus"},
                    "payroll-schools: άγνωστη επιλογή ή περιττό όρισμα: --bogus (The following "
                    "argument was not expected: --bogus)\nδείτε / see: payroll-schools --help\n"},
        MistakeCase{"StrayArgument", {"--all", "1001"}, "άγνωστη επιλογή ή περιττό όρισμα: 1001 ("},
        MistakeCase{"MissingValue", {"--unit"}, "λείπει ή περισσεύει τιμή επιλογής (--unit"},
        MistakeCase{"PrinterTypeOutOfRange", {"-a", "-p", "6"}, "not a printer type: 6"},
        MistakeCase{"UnknownCategory", {"-a", "-c", "teachers"}, "not a staff category: teachers"},
        MistakeCase{"MonthThirteen", {"-a", "--period", "2024-13"}, "not a pay month: 2024-13"},
        MistakeCase{"UnitZero", {"-u", "0"}, "not a unit number or range: 0"},
        MistakeCase{"DescendingRange", {"-u", "1,3-2"}, "not a unit number or range: 3-2"},
        MistakeCase{"BlankCode", {"--code", "1001,  "}, "not a unit code: "},
        MistakeCase{"NoWorkers", {"-a", "--jobs", "0"}, "--jobs: λάθος πλήθος / not a number"},
        MistakeCase{"TooManyWorkers", {"-a", "--jobs", "257"}, "--jobs: λάθος πλήθος"},
        MistakeCase{"WorkersNotANumber", {"-a", "-j", "x"}, "--jobs: λάθος πλήθος"},
        MistakeCase{"AllWithNumbers",
                    {"--all", "--unit", "1"},
                    "οι επιλογές δεν δίνονται μαζί (--all excludes --unit)"},
        MistakeCase{"ListWithUnits",
                    {"--list", "--code", "1001"},
                    "οι επιλογές δεν δίνονται μαζί (--code excludes --list)"},
        MistakeCase{"NoUnitChosen", {"-c", "administrative"}, "give --all, --unit or --code"},
        MistakeCase{"PeriodWithAnotherSetting",
                    {"--period", "2024-12", "--printer", "ibm"},
                    "give --all, --unit or --code"},
        MistakeCase{"UnknownPaper", {"--paper", "tall"}, "not a paper width: tall"},
        MistakeCase{"ListWithWorkbook", {"--list", "--xlsx", "a.xlsx"}, "excludes"},
        MistakeCase{"ListWithCsv", {"--list", "--csv", "csv"}, "excludes"},
        MistakeCase{"NoSuchDataDirectory",
                    {"--data", "../nowhere", "--all"},
                    "no such directory: ../nowhere"}),
    ::payroll::test::CaseName{});

// ---- Help and version -----------------------------------------------------------------------

TEST_F(CommandLineTest, HelpNamesTheOptionsAndTheStatuses) {
  // Help is asked for inside a data tree, but it must end with 0 and go to standard output.
  Build(kSmallTree);
  const CommandResult run = Run("sxoleia", {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.out, StartsWith("Η κατάσταση φόρου"));
  // Searches for each piece separately, so the layout and the order of the options may change
  // without breaking the test.
  for (const char* text :
       {"Usage: payroll-schools", "--data DIR", "--category CATEGORY", "else teaching)",
        "--printer PRINTER", "(default: 4)", "--period YYYY-MM", "--paper WIDTH", "--xlsx FILE",
        "--csv DIR", "--unit N[-M]", "--code CODE", "--all", "--list", "--version",
        "payroll-schools --all", "2 λάθος επιλογές / bad options"})
    EXPECT_THAT(run.out, HasSubstr(text));
  // The option library's own notes stay out of the help and so out of the man pages.
  for (const char* note : {"=teaching", "=4", "Excludes:", "Needs:", "REQUIRED"})
    EXPECT_THAT(run.out, Not(HasSubstr(note)));
}

struct HelpCase {
  const char* name;
  // A pointer to one of the constant editions, which outlive the case; the test hands the object
  // itself to Run.
  const Edition* edition;
  const char* directory;
  std::vector<std::string> examples;
  friend void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }
};

class EditionHelpTest : public CommandLineTest, public ::testing::WithParamInterface<HelpCase> {};

// Runs the same code with another edition and looks for that edition's directory names in the
// examples, which fixed help text could not provide for both.
TEST_P(EditionHelpTest, ShowsExamplesWithTheEditionsDirectories) {
  BuildDemo();
  const CommandResult run = Run(GetParam().directory, {"--help"}, *GetParam().edition);
  EXPECT_EQ(run.status, 0);
  for (const std::string& example : GetParam().examples) EXPECT_THAT(run.out, HasSubstr(example));
}

// Each edition has a pair of directories, one for teaching and one for administrative staff:
// sxoleia with dioik, anapl with danapl. The help must also say that the administrative
// directory's name changes the default category.
INSTANTIATE_TEST_SUITE_P(
    Editions, EditionHelpTest,
    ::testing::Values(HelpCase{"Schools",
                               &kSchoolsEdition,
                               "sxoleia",
                               {"--data ../dioik --category administrative", "--data ../sxoleia",
                                "default: administrative in a directory named dioik"}},
                      HelpCase{"Substitutes",
                               &kSubstitutesEdition,
                               "anapl",
                               {"--data ../danapl --category administrative", "--data ../anapl",
                                "default: administrative in a directory named danapl"}}),
    ::payroll::test::CaseName{});

// Checked in two steps. The comparison ties the output to BuildVersionText but would accept
// whatever that returns; the pattern then fixes the shape.
TEST_F(CommandLineTest, VersionIsTheReleaseAndTheExitScreensText) {
  Build(kSmallTree);
  const CommandResult run = Run("sxoleia", {"--version"});
  EXPECT_EQ(run.status, 0);
  // The release and the build text are joined without a blank, so the build text has to bring its
  // own in front of "ver.".
  EXPECT_EQ(run.out, "payroll-schools " PAYROLL_RELEASE_VERSION + BuildVersionText() + "\n");
  // std::regex: GoogleTest's own on Windows knows no brackets.
  EXPECT_TRUE(std::regex_match(
      run.out,
      std::regex(R"(payroll-schools [0-9]+\.[0-9]+\.[0-9]+ ver\. [0-9.]{5}\.[0-9:]{5}\s)")))
      << run.out;
}

}  // namespace
}  // namespace payroll::test
