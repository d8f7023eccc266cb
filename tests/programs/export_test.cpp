// The spreadsheets of command-line runs, read back by a spreadsheet library: the print file's
// lines with their cents, the names in full, totals that add up, no sheet for a skipped unit,
// and targets that cannot be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "core/cp737.h"
#include "core/text.h"
#include "editions/schools_edition.h"
#include "editions/substitutes_edition.h"
#include "tests/support/command_line_fixture.h"
#include "tests/support/read_back.h"
#include "tests/support/table_test.h"
#include "tests/support/tmpfs.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using fixture::Json;
using payroll::testing::ReadAll;
using payroll::testing::ReadBack;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kAmounts = 9;
constexpr std::size_t kPrintedNameWidth = 19;

// An employee line of a print file: the number, the name as cut there, the amounts in euros
// and the children column.
struct PrintedLine {
  int number = 0;
  std::string name;  // UTF-8
  std::vector<long long> euros;
  int children = 0;
};

std::vector<PrintedLine> PrintedLines(const std::string& printFile) {
  std::vector<PrintedLine> printed;
  const std::regex employeeLine(R"( {0,2}\d+ [^ ].*\r)");
  for (const std::string& line : Lines(printFile)) {
    if (!std::regex_match(line, employeeLine)) continue;
    PrintedLine p;
    p.number = std::stoi(line.substr(0, 3));
    p.name = cp737::ToUtf8(TrimRight(line.substr(4, kPrintedNameWidth)));
    std::istringstream figures(line.substr(4 + kPrintedNameWidth));
    for (long long euros; p.euros.size() < kAmounts && figures >> euros;) p.euros.push_back(euros);
    figures >> p.children;
    printed.push_back(p);
  }
  return printed;
}

// A row of a sheet or a CSV file, whichever way it holds its values.
struct ExportedRow {
  int number = 0;
  std::string name;
  std::vector<double> amounts;
  int children = 0;
  std::string taxNumber;
};

ExportedRow FromSheet(const Json& cells) {
  ExportedRow row{cells[0].get<int>(),
                  cells[1].get<std::string>(),
                  {},
                  cells[11].get<int>(),
                  cells[12].get<std::string>()};
  for (int k = 0; k < kAmounts; ++k) row.amounts.push_back(cells[2 + k].get<double>());
  return row;
}

ExportedRow FromCsv(const Json& fields) {
  ExportedRow row{std::stoi(fields[0].get<std::string>()),
                  fields[1].get<std::string>(),
                  {},
                  std::stoi(fields[11].get<std::string>()),
                  fields[12].get<std::string>()};
  for (int k = 0; k < kAmounts; ++k) {
    const std::string text = fields[2 + k].get<std::string>();
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(-?\d+\.\d\d)"))) << text;
    row.amounts.push_back(std::stod(text));
  }
  return row;
}

// The rows match the print file's lines: the same numbers, the printed name the start of the
// full one, every amount rounded to euros (halves away from zero) the printed figure.
void ExpectPrintedLines(const std::vector<ExportedRow>& rows,
                        const std::vector<PrintedLine>& printed) {
  ASSERT_EQ(rows.size(), printed.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(printed[i].number));
    EXPECT_EQ(rows[i].number, printed[i].number);
    const std::string name = cp737::FromUtf8(rows[i].name);
    EXPECT_EQ(cp737::ToUtf8(TrimRight(name.substr(0, kPrintedNameWidth))), printed[i].name);
    for (int k = 0; k < kAmounts; ++k)
      EXPECT_EQ(std::llround(rows[i].amounts[k]), printed[i].euros[k]) << "column " << k + 3;
    EXPECT_EQ(rows[i].children, printed[i].children);
  }
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ColumnLetter(int k) {
  return std::string(1, static_cast<char>('C' + k));
}

class ExportTest : public CommandLineTest {
 protected:
  std::vector<std::string> Headings(const Json& rows) const {
    return rows[0].get<std::vector<std::string>>();
  }
};

// ---- Every unit of the demo installation, each edition ----------------------------------

struct DemoCase {
  const char* dir;
  const Edition* edition;
  std::vector<std::string> options;
  const char* childrenHeading;
  friend void PrintTo(const DemoCase& c, std::ostream* os) { *os << c.dir; }
};

class DemoExportTest : public ExportTest, public ::testing::WithParamInterface<DemoCase> {};

TEST_P(DemoExportTest, SheetsAndFilesHoldThePrintFilesLinesWithTheirCents) {
  BuildDemo();
  std::vector<std::string> arguments = GetParam().options;
  arguments.insert(arguments.end(), {"--all", "--xlsx", "out.xlsx", "--csv", "csv", "-j", "3"});
  const CommandResult run = Run(GetParam().dir, arguments, *GetParam().edition);
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  const fs::path dir = Root() / GetParam().dir;
  const Json workbook = ReadBack("xlsx", dir / "out.xlsx");
  std::vector<std::string> sheetNames;
  for (const Json& sheet : workbook["sheets"]) {
    const std::string code = sheet["name"].get<std::string>();
    SCOPED_TRACE(code);
    sheetNames.push_back(code);
    const std::vector<PrintedLine> printed = PrintedLines(
        ReadAll(dir / "PRINTS" / (cp737::ToUtf8(TrimRight(cp737::FromUtf8(code))) + ".for")));
    const Json& rows = sheet["rows"];
    const std::size_t n = rows.size() - 2;  // without the headings and the totals
    std::vector<ExportedRow> sheetRows;
    for (std::size_t i = 1; i <= n; ++i) sheetRows.push_back(FromSheet(rows[i]));
    ExpectPrintedLines(sheetRows, printed);
    EXPECT_EQ(Headings(rows).at(11), GetParam().childrenHeading);
    EXPECT_EQ(sheet["formats"][2], "#,##0.00");
    EXPECT_EQ(sheet["frozen"], "A2");
    // The run's start line names the same period: "Περίοδος ΜΑΙΟΣ 2024 · υπηρεσίες 3".
    const std::string unitHeader = sheet["header"][0].get<std::string>();
    EXPECT_TRUE(unitHeader.starts_with(code + " ") && unitHeader.size() > code.size() + 1);
    EXPECT_THAT(run.out, HasSubstr(sheet["header"][2].get<std::string>() + " · υπηρεσίες"));

    EXPECT_EQ(rows.back()[1], "Σύνολο");
    for (int k = 0; k < kAmounts; ++k) {
      const std::string column = ColumnLetter(k);
      EXPECT_EQ(rows.back()[2 + k], "=SUM(" + column + "2:" + column + std::to_string(n + 1) + ")");
      double sum = 0;
      for (const ExportedRow& row : sheetRows) sum += row.amounts[k];
      EXPECT_NEAR(sheet["totals"][2 + k].get<double>(), sum, 0.005) << "column " << column;
    }

    const Json csv = ReadBack("csv", dir / "csv" / (code + ".csv"));
    EXPECT_TRUE(csv["crlf"].get<bool>());
    EXPECT_EQ(csv["rows"][0], rows[0]);
    std::vector<ExportedRow> csvRows;
    for (std::size_t i = 1; i < csv["rows"].size(); ++i) csvRows.push_back(FromCsv(csv["rows"][i]));
    ExpectPrintedLines(csvRows, printed);
    for (std::size_t i = 0; i < csvRows.size(); ++i) {
      EXPECT_EQ(csvRows[i].amounts, sheetRows[i].amounts);
      EXPECT_EQ(csvRows[i].name, sheetRows[i].name);
      EXPECT_EQ(csvRows[i].taxNumber, sheetRows[i].taxNumber);
    }
  }
  const std::vector<std::string> prints = payroll::testing::NamesIn(dir / "PRINTS");
  EXPECT_EQ(sheetNames.size(), prints.size());
  EXPECT_THAT(run.out, HasSubstr("Βιβλίο εργασίας out.xlsx · φύλλα " +
                                 std::to_string(prints.size()) + "\n"));
  EXPECT_THAT(run.out, HasSubstr("Αρχεία CSV csv · " + std::to_string(prints.size()) + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Directories, DemoExportTest,
    ::testing::Values(
        DemoCase{"sxoleia", &kSchoolsEdition, {}, "Αριθμός παιδιών"},
        DemoCase{"dioik", &kSchoolsEdition, {"--category", "administrative"}, "Αριθμός παιδιών"},
        DemoCase{"anapl", &kSubstitutesEdition, {}, "Αριθμός παιδιών"},
        DemoCase{"danapl",
                 &kSubstitutesFbEdition,
                 {"--category", "administrative"},
                 "Οικογενειακά βάρη"}),
    [](const auto& test) { return std::string(test.param.dir); });

TEST_F(ExportTest, NamesInFullAndTaxNumbersAsText) {
  BuildDemo();
  ASSERT_EQ(Run("sxoleia", {"--code", "9051001", "--xlsx", "out.xlsx"}).status, 0);
  const Json rows = ReadBack("xlsx", Root() / "sxoleia" / "out.xlsx")["sheets"][0]["rows"];
  EXPECT_EQ(rows[3][1], "ΜΙΧΑΗΛΙΔΗΣ ΑΘΑΝΑΣΙΟΣ");  // 20 characters; the print file shows 19
  EXPECT_EQ(rows[1][12], "018955597");
  EXPECT_EQ(rows[1][2].get<double>(), 1718.47);  // the print file shows 1718
  EXPECT_EQ(rows[6][1], "ΤΣΙΡΟΓΙΑΝΝΗΣ");         // no first name, no blank after the surname
  EXPECT_EQ(Headings(rows).back(), "ΑΦΜ");
}

// ---- Skipped units, targets that cannot be written --------------------------------------

TEST_F(ExportTest, ASkippedUnitHasNoSheetAndNoFile) {
  Build(kSmallTree);
  const CommandResult run = Run("sxoleia", {"--all", "--xlsx", "out.xlsx", "--csv", "csv"});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const Json workbook = ReadBack("xlsx", Root() / "sxoleia" / "out.xlsx");
  std::vector<std::string> names;
  for (const Json& sheet : workbook["sheets"]) names.push_back(sheet["name"].get<std::string>());
  EXPECT_THAT(names, ElementsAre("1001", "1002"));
  EXPECT_THAT(payroll::testing::NamesIn(Root() / "sxoleia" / "csv"),
              ElementsAre("1001.csv", "1002.csv"));
  EXPECT_THAT(run.out, HasSubstr("Βιβλίο εργασίας out.xlsx · φύλλα 2\n"));
}

TEST_F(ExportTest, WithNoUnitWrittenAnEarlierWorkbookStays) {
  Build(kSmallTree);
  const fs::path workbook = Root() / "sxoleia" / "out.xlsx";
  WriteFile(workbook, "earlier");
  const CommandResult run = Run("sxoleia", {"--code", "ΕΠ1003", "--xlsx", "out.xlsx"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadAll(workbook), "earlier");
  EXPECT_THAT(run.out, HasSubstr("Βιβλίο εργασίας out.xlsx · δε γράφτηκε"));
  EXPECT_THAT(payroll::testing::NamesIn(Root() / "sxoleia"),
              ElementsAre("1001.eap", "1002  .eap", "PRINTS", "out.xlsx", "sxoleia.dat"));
}

// Ctrl-C before the second unit starts, or once every unit is running: the statements already
// started are written, the spreadsheets are not, and the run ends with 255.
class StoppedExportTest : public ExportTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoppedExportTest, WritesNoSpreadsheet) {
  Build(kSmallTree);
  const fs::path workbook = Root() / "sxoleia" / "out.xlsx";
  WriteFile(workbook, "earlier");
  int asked = 0;
  const int stopAfter = GetParam();
  stop_ = [&] { return ++asked > stopAfter; };
  const std::vector<std::string> jobs = {"--jobs", std::to_string(stopAfter)};
  std::vector<std::string> arguments = {"--all", "--xlsx", "out.xlsx", "--csv", "csv"};
  arguments.insert(arguments.end(), jobs.begin(), jobs.end());
  const CommandResult run = Run("sxoleia", arguments);
  EXPECT_EQ(run.status, 255) << run.out;
  EXPECT_EQ(ReadAll(workbook), "earlier");
  EXPECT_THAT(payroll::testing::NamesIn(Root() / "sxoleia" / "csv"), IsEmpty());
  EXPECT_THAT(run.out, HasSubstr("Βιβλίο εργασίας out.xlsx · δε γράφτηκε, η εκτέλεση διακόπηκε"));
  EXPECT_TRUE(fs::exists(Root() / "sxoleia" / "PRINTS" / "1001.for"));
}

// 1: stopped before the second unit; 3: every unit of the three already started.
INSTANTIATE_TEST_SUITE_P(Moments, StoppedExportTest, ::testing::Values(1, 3));

struct TargetCase {
  const char* name;
  std::vector<std::string> options;
  const char* message;
  bool runs;  // whether the statements are written before the failure
  friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class ExportTargetTest : public ExportTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ExportTargetTest, FailsInGreekWithStatusOne) {
  Build(kSmallTree);
  WriteFile(Root() / "sxoleia" / "afile", "");
  std::vector<std::string> arguments = {"--code", "1001"};
  arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
  const CommandResult run = Run("sxoleia", arguments);
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("payroll-schools: δε γράφτηκαν τα λογιστικά φύλλα"));
  EXPECT_THAT(run.err, HasSubstr(GetParam().message));
  EXPECT_EQ(fs::exists(Root() / "sxoleia" / "PRINTS" / "1001.for"), GetParam().runs);
}

struct PartlyWrittenCase {
  const char* name;
  std::vector<std::string> options;
  std::size_t filled;   // bytes put on the CSV folder's disk of one page before the run
  const char* account;  // what the message says was written
  const char* line;     // the line of a target written before; "" for none
  friend void PrintTo(const PartlyWrittenCase& c, std::ostream* os) { *os << c.name; }
};

class PartlyWrittenTest : public ExportTest,
                          public ::testing::WithParamInterface<PartlyWrittenCase> {};

// The CSV folder's disk fills up once the workbook or another CSV file was replaced: the
// message does not say that nothing was written, and it counts the CSV files that were.
TEST_P(PartlyWrittenTest, SaysWhatWasWritten) {
  Build(kSmallTree);
  const payroll::testing::Tmpfs disk(Root() / "sxoleia" / "csv", 4);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
  WriteFile(Root() / "sxoleia" / "csv" / "filler", std::string(GetParam().filled, 'x'));
  const CommandResult run = Run("sxoleia", GetParam().options);
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("δε γράφτηκαν όλα τα λογιστικά φύλλα"));
  EXPECT_THAT(run.err, HasSubstr(GetParam().account));
  EXPECT_THAT(run.err, HasSubstr("Ο δίσκος είναι γεμάτος"));
  EXPECT_THAT(run.out, HasSubstr(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PartlyWrittenTest,
    ::testing::Values(PartlyWrittenCase{"AfterTheWorkbook",
                                        {"--code", "1001", "--xlsx", "out.xlsx", "--csv", "csv"},
                                        4096,
                                        "Αρχεία CSV csv · γράφτηκαν 0 από 1, σφάλμα στο 1001.csv",
                                        "Βιβλίο εργασίας out.xlsx · φύλλα 1"},
                      PartlyWrittenCase{"AfterACsvFile",
                                        {"--unit", "1-2", "--csv", "csv"},
                                        0,
                                        "Αρχεία CSV csv · γράφτηκαν 1 από 2, σφάλμα στο 1002.csv",
                                        ""}),
    ::payroll::test::CaseName{});

INSTANTIATE_TEST_SUITE_P(
    Targets, ExportTargetTest,
    ::testing::Values(
        TargetCase{"WorkbookInAMissingDirectory",
                   {"--xlsx", "missing/out.xlsx"},
                   "Δε βρίσκω το μονοπάτι",
                   false},
        TargetCase{"WorkbookOnADirectory", {"--xlsx", "PRINTS"}, "Δε με θέλει το αρχείο", false},
        TargetCase{"CsvDirectoryAFile", {"--csv", "afile"}, "Δε βρίσκω το μονοπάτι", false},
        TargetCase{"WorkbookOnADevice", {"--xlsx", "/dev/full"}, "Δε με θέλει το αρχείο", false}),
    ::payroll::test::CaseName{});

}  // namespace
}  // namespace payroll::test
