// The spreadsheet writers on their own: CSV quoting, amounts to the cent from their exact
// value, the names of sheets and files, and workbooks whose totals cannot be summed in cents.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/cp737.h"
#include "core/text.h"
#include "editions/children_columns.h"
#include "export/column_headings.h"
#include "export/csv_text.h"
#include "export/exports.h"
#include "export/statement_rows.h"
#include "export/unit_names.h"
#include "export/workbook.h"
#include "tests/support/read_back.h"
#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"

namespace payroll {
namespace {

using namespace literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Serves three suites: for the CSV ones both members are cell texts, for the amounts the input is
// a decimal number and the output its printed form.
struct TextCase {
  std::string in;
  std::string out;
};

class CsvFieldTest : public ::testing::TestWithParam<TextCase> {};

// A comma, a quote, a line feed or a carriage return calls for quotes, and a quote inside is
// doubled, so a lone quote becomes four. An empty field stays empty and gets no quotes.
TEST_P(CsvFieldTest, QuotedOnlyWhenItMustBe) {
  EXPECT_EQ(CsvField(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Fields, CsvFieldTest,
                         ::testing::Values(TextCase{"ΠΑΠΑΣ ΓΕΩΡΓΙΟΣ", "ΠΑΠΑΣ ΓΕΩΡΓΙΟΣ"},
                                           TextCase{"", ""}, TextCase{"1718.47", "1718.47"},
                                           TextCase{"ΠΑΠΑΣ, ΓΕΩΡΓΙΟΣ", "\"ΠΑΠΑΣ, ΓΕΩΡΓΙΟΣ\""},
                                           TextCase{"ο \"Γιώργος\"", "\"ο \"\"Γιώργος\"\"\""},
                                           TextCase{"\"", "\"\"\"\""},
                                           TextCase{"δύο\nγραμμές", "\"δύο\nγραμμές\""},
                                           TextCase{"cr\r", "\"cr\r\""}));

class CsvTextFieldTest : public ::testing::TestWithParam<TextCase> {};

// A cell a spreadsheet would calculate ("=2+3" showed 5) keeps its text behind an apostrophe.
TEST_P(CsvTextFieldTest, AFormulaStartIsGuardedByAnApostrophe) {
  // The first character alone decides: equals, plus, minus, at sign, tab or carriage return. The
  // apostrophe goes in before the quoting, so it ends up inside the quotes, as in "'=1,2". A blank
  // or an apostrophe in front already makes the cell text, and it is left as it is.
  EXPECT_EQ(CsvTextField(GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Fields, CsvTextFieldTest,
                         ::testing::Values(TextCase{"=2+3", "'=2+3"}, TextCase{"+30 69", "'+30 69"},
                                           TextCase{"-5", "'-5"}, TextCase{"@SUM(A1)", "'@SUM(A1)"},
                                           TextCase{"\t=1", "'\t=1"}, TextCase{"\r=1", "\"'\r=1\""},
                                           TextCase{"=1,2", "\"'=1,2\""}, TextCase{"Α=1", "Α=1"},
                                           TextCase{" =1", " =1"}, TextCase{"'=1", "'=1"},
                                           TextCase{"", ""}));

class CentsTextTest : public ::testing::TestWithParam<TextCase> {};

// The halves below are exact binary values, so they show rounding away from zero itself.
TEST_P(CentsTextTest, TheExactValueRoundedHalfAwayFromZero) {
  // 0.125 is exactly one eighth, so it is a true half of a cent and goes to 0.13, and its negative
  // to -0.13. An amount that rounds to zero loses its sign: -0.004 prints as 0.00.
  EXPECT_EQ(CentsText(Real48::FromDecimal(GetParam().in)), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(Amounts, CentsTextTest,
                         ::testing::Values(TextCase{"0", "0.00"}, TextCase{"12", "12.00"},
                                           TextCase{"0.5", "0.50"}, TextCase{"0.125", "0.13"},
                                           TextCase{"-0.125", "-0.13"}, TextCase{"0.375", "0.38"},
                                           TextCase{"1234.625", "1234.63"},
                                           TextCase{"-7.1", "-7.10"}, TextCase{"0.004", "0.00"},
                                           TextCase{"-0.004", "0.00"},
                                           TextCase{"24333", "24333.00"}));

TEST(CsvTextTest, HeadingsThenOneRecordPerLineEachEndedByCrLf) {
  StatementRow row;
  row.lineNumber = 7;
  row.name = "ΠΑΠΑΣ, ΓΕΩΡΓΙΟΣ"_cp;
  // Eighths are exact in binary, so every second amount is a true half cent: 1/8 prints as 0.13,
  // 3/8 as 0.38 and 5/8 as 0.63.
  for (int k = 0; k < kAmountColumns; ++k) row.amounts[k] = Real48::FromInt(k) / 8_r;
  row.children = 3;
  row.taxNumber = "018955597";
  // The headings are written as given and not matched against the cells: two of them stand over a
  // record of thirteen fields. The unit's code does not appear in the text, and the tax number
  // keeps its leading zero.
  EXPECT_EQ(CsvText({"1001", {row}, {}, {}}, {"Α/Α", "Ονοματεπώνυμο"}),
            "Α/Α,Ονοματεπώνυμο\r\n"
            "7,\"ΠΑΠΑΣ, ΓΕΩΡΓΙΟΣ\",0.00,0.13,0.25,0.38,0.50,0.63,0.75,0.88,1.00,3,018955597\r\n");
}

// Only the text cells are guarded: a negative amount stays a number.
TEST(CsvTextTest, TextCellsGuardedNumberCellsAsTheyAre) {
  StatementRow row;
  row.lineNumber = 1;
  row.name = "=2+3"_cp;
  row.amounts[0] = Real48::FromDecimal("-7.1");
  row.taxNumber = "-018955597";
  const std::string csv = CsvText({"1001", {row}, {}, {}}, {"Α/Α"});
  // Skips the heading line, which ends at the first CR LF. The name and the tax number are guarded
  // while -7.10 is not, since an apostrophe would turn the amount into text; what the row leaves
  // unset prints as zero.
  EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
            "1,'=2+3,-7.10,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0,'-018955597\r\n");
}

TEST(ExportHeadingsTest, TheStatementsColumnsInOrderThenTheTaxNumber) {
  EXPECT_THAT(ExportHeadings(kChildrenCountColumn),
              ElementsAre("Α/Α", "Ονοματεπώνυμο", "Μηνιαίο φορολογητέο", "Ετήσιο φορολογητέο",
                          "Φόρος που παρακρατήθηκε", "Φόρος χωρίς παιδιά", "Φόρος με 1 παιδί",
                          "Φόρος με 2 παιδιά", "Φόρος με 3 παιδιά", "Φόρος με 4 παιδιά",
                          "Φόρος με 5 παιδιά", "Αριθμός παιδιών", "ΑΦΜ"));
  // Index 11 is the twelfth heading, the one that depends on the edition's children column.
  EXPECT_EQ(ExportHeadings(kFamilyBurdensColumn).at(11), "Οικογενειακά βάρη");
}

// ---- Names of sheets and files ----------------------------------------------------------

struct NamesCase {
  // For each code the sheet and the file name expected at the same position; the two lists differ
  // where sheets have stricter rules.
  const char* name;
  std::vector<std::string> codes;  // UTF-8
  std::vector<std::string> sheets;
  std::vector<std::string> files;
  friend void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }
};

class UnitNamesTest : public ::testing::TestWithParam<NamesCase> {};

// Sheets are named from whole units and files from bare codes, so the same codes are passed in
// both shapes, converted to code page 737 as the program holds them.
TEST_P(UnitNamesTest, TheCodeTrimmedValidAndUnique) {
  std::vector<std::string> codes;
  std::vector<UnitRows> units;
  for (const std::string& code : GetParam().codes) {
    codes.push_back(cp737::FromUtf8(code));
    units.push_back({codes.back(), {}, {}, {}});
  }
  EXPECT_THAT(SheetNames(units), ElementsAreArray(GetParam().sheets));
  EXPECT_THAT(CsvFileNames(codes), ElementsAreArray(GetParam().files));
}

// Forty characters, to go past the 31 that a spreadsheet allows in a sheet name.
const std::string k40(40, 'X');

// Names that differ only in case, Greek letters included, count as the same, and later ones get a
// number but keep their own case. Sheets replace brackets, colon, star, question mark, slashes and
// outer apostrophes; files replace just the forward slash. The number has to fit within a sheet's
// 31 characters, so a long code is cut to 27 before " (2)" is added. A blank code gets a stock
// word, numbered likewise.
INSTANTIATE_TEST_SUITE_P(
    Codes, UnitNamesTest,
    ::testing::Values(NamesCase{"Trimmed",
                                {" 9051001  ", "ΕΠ1003"},
                                {"9051001", "ΕΠ1003"},
                                {"9051001.csv", "ΕΠ1003.csv"}},
                      NamesCase{"SameCodeTwice",
                                {"1001  ", "1001", "1001"},
                                {"1001", "1001 (2)", "1001 (3)"},
                                {"1001.csv", "1001 (2).csv", "1001 (3).csv"}},
                      NamesCase{"SameWhateverTheCase",
                                {"ΕΠ1003", "επ1003", "ab", "AB"},
                                {"ΕΠ1003", "επ1003 (2)", "ab", "AB (2)"},
                                {"ΕΠ1003.csv", "επ1003 (2).csv", "ab.csv", "AB (2).csv"}},
                      NamesCase{"RefusedCharacters",
                                {"A[1]:2*?", "B/C\\D"},
                                {"A_1__2__", "B_C_D"},
                                {"A[1]:2*?.csv", "B_C\\D.csv"}},
                      NamesCase{"ApostrophesAtTheEnds",
                                {"'ΧΥ'", "Χ'Υ"},
                                {"_ΧΥ_", "Χ'Υ"},
                                {"'ΧΥ'.csv", "Χ'Υ.csv"}},
                      NamesCase{"BlanksOnly",
                                {"   ", ""},
                                {"Υπηρεσία", "Υπηρεσία (2)"},
                                {"Υπηρεσία.csv", "Υπηρεσία (2).csv"}},
                      NamesCase{"LongCodesCutForSheets",
                                {k40, k40},
                                {k40.substr(0, 31), k40.substr(0, 27) + " (2)"},
                                {k40 + ".csv", k40 + " (2).csv"}}),
    ::payroll::test::CaseName{});

// ---- Workbooks --------------------------------------------------------------------------

fixture::Json SheetsOf(const std::vector<UnitRows>& units) {
  const payroll::testing::TempDir dir;
  const std::filesystem::path file = dir / "book.xlsx";
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before it is read back. The folder lives until the return, and the caller gets a JSON value
  // that no longer needs it.
  std::ofstream(file, std::ios::binary) << WorkbookBytes(units, kChildrenCountColumn);
  return payroll::testing::ReadBack("xlsx", file)["sheets"];
}

TEST(WorkbookTest, ASheetWithoutLinesHasZeroTotalsAndNoFormula) {
  const fixture::Json sheets = SheetsOf({{"1001", {}, {}, {}}});
  ASSERT_EQ(sheets.size(), 1u);
  const fixture::Json& rows = sheets[0]["rows"];
  // Headings and totals only. The totals formula runs from row 2 to the last line, so without
  // lines it would be C2:C1 and take in the total's own cell; plain zeros stand there instead.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1][1], "Σύνολο");
  for (int k = 0; k < kAmountColumns; ++k) EXPECT_EQ(rows[1][2 + k], 0) << k;
}

// Amounts past 10^35 fill 128 bits of cents quickly: the totals are still formulas, without a
// value given in advance (never a wrong one), and the cells are the amounts.
TEST(WorkbookTest, TotalsBeyondOneHundredTwentyEightBitsOfCentsAreLeftToTheFormula) {
  StatementRow row;
  row.name = "ΜΕΓΑΛΟΣ"_cp;
  for (Real48& amount : row.amounts)
    amount = Real48::FromDecimal("600000000000000000000000000000000000");
  // One amount is 6e37 cents and still fits in 128 bits, but 300 of them make 1.8e40, well past
  // 2^128 at about 3.4e38.
  const fixture::Json sheets = SheetsOf({{"1001", std::vector<StatementRow>(300, row), {}, {}}});
  const fixture::Json& rows = sheets[0]["rows"];
  ASSERT_EQ(rows.size(), 302u);
  // The amount cannot be held exactly in 48 bits, so it is compared within a relative 1e-11.
  EXPECT_NEAR(rows[1][2].get<double>(), 6e35, 6e35 * 1e-11);
  // Rows count from 0 here and from 1 in the sheet: the headings are sheet row 1, the 300 lines
  // rows 2 to 301, and the totals row 302.
  EXPECT_EQ(rows[301][2], "=SUM(C2:C301)");
  const fixture::Json& total = sheets[0]["totals"][2];
  // The reader may give a missing value as null or as an empty text; both mean that no total was
  // stored.
  EXPECT_TRUE(total.is_null() || total == "") << total;
}

// The workbook's text cells are strings, whatever they start with; no apostrophe is needed.
TEST(WorkbookTest, TextThatStartsAFormulaIsAStringCell) {
  StatementRow row;
  row.lineNumber = 1;
  row.name = "=2+3"_cp;
  row.taxNumber = "@SUM(1)";
  const fixture::Json sheets = SheetsOf({{"1001", {row}, {}, {}}});
  const fixture::Json& rows = sheets[0]["rows"];
  const fixture::Json& types = sheets[0]["types"];
  // The line number is column 0, the name 1, nine amounts fill 2 to 10 and the children take 11,
  // which leaves 12 for the tax number.
  constexpr int kTaxNumberColumn = 2 + kAmountColumns + 1;  // after the children's
  EXPECT_EQ(rows[1][1], "=2+3");
  EXPECT_EQ(types[1][1], "s");
  EXPECT_EQ(rows[1][kTaxNumberColumn], "@SUM(1)");
  EXPECT_EQ(types[1][kTaxNumberColumn], "s");
  EXPECT_EQ(types[1][0], "n");
  EXPECT_EQ(types[2][2], "f") << "the totals are formulas";
}

// Printed from a spreadsheet program, every page says which unit and period it is and where it
// stands; the name and the ΑΦΜ stand one character in, and the children are centred, so that no
// figure runs into the one beside it ("2 018955597" once read as one number).
TEST(WorkbookTest, PrintedPagesNameTheUnitAndPeriodAndFiguresStandApart) {
  StatementRow row;
  row.lineNumber = 7;
  row.name = "ΠΑΠΑΣ ΓΕΩΡΓΙΟΣ"_cp;
  row.children = 2;
  row.taxNumber = "018955597";
  const UnitRows unit{"9051001 ", {row}, "ΣΧΟΛΕΙΟ Α & Β   "_cp, {10, 2024}};
  const fixture::Json sheet = SheetsOf({unit})[0];
  // The header has a left, a middle and a right part. An ampersand starts a code in such texts, so
  // the one in the unit's name is doubled; the trailing blanks of code and name are dropped.
  EXPECT_THAT(sheet["header"], ElementsAre("9051001 ΣΧΟΛΕΙΟ Α && Β", nullptr,
                                           "Περίοδος " + cp737::ToUtf8(PeriodTitle({10, 2024}))));
  // Here the ampersands are codes and stay single: &P is the page and &N the number of pages.
  EXPECT_THAT(sheet["footer"], ElementsAre(nullptr, "Σελίδα &P από &N", nullptr));
  const fixture::Json& alignments = sheet["alignments"];
  // Each entry is a pair of horizontal alignment and indent, where null leaves the alignment to
  // the kind of cell.
  const auto at = [&](int column) { return alignments[column]; };
  EXPECT_EQ(at(0), fixture::Json::parse("[null, 0.0]"));  // Α/Α, a number: right
  EXPECT_EQ(at(1), fixture::Json::parse(R"(["left", 1.0])"));
  EXPECT_EQ(at(2 + kAmountColumns), fixture::Json::parse(R"(["center", 0.0])"));
  EXPECT_EQ(at(3 + kAmountColumns), fixture::Json::parse(R"(["left", 1.0])"));
}

TEST(WorkbookTest, SheetsInTheOrderGiven) {
  // The first and third codes are equal once trimmed, and the unit between them does not stop the
  // third from being numbered. Units are not sorted or merged.
  const fixture::Json sheets =
      SheetsOf({{"905101  ", {}, {}, {}}, {"9051001", {}, {}, {}}, {"905101", {}, {}, {}}});
  std::vector<std::string> names;
  for (const fixture::Json& sheet : sheets) names.push_back(sheet["name"].get<std::string>());
  EXPECT_THAT(names, ElementsAre("905101", "9051001", "905101 (2)"));
}

// ---- Sinks ------------------------------------------------------------------------------

StatementRow NumberedRow(int number) {
  StatementRow row;
  // The row stores its number in 16 bits, so the cast keeps values up to 65535.
  row.lineNumber = static_cast<std::uint16_t>(number);
  row.name = "ΠΑΠΑΣ"_cp;
  return row;
}

// Two units, the first in two blocks, fed to both sinks; the workbook named first.
StatementSinks FedSinks(const std::filesystem::path& dir) {
  StatementSinks sinks =
      SinksFor({(dir / "book.xlsx").string(), (dir / "csv").string()}, kChildrenCountColumn);
  const std::vector<StatementRow> first = {NumberedRow(1), NumberedRow(2)};
  const std::vector<StatementRow> second = {NumberedRow(3)};
  // Each sink gets the calls in the order of a run: the codes of all units first, then every
  // unit's start followed by its further rows. Rows added go to the unit started last, and a unit
  // may bring rows with its start, as the second does. The sinks are returned neither committed
  // nor abandoned, which is left to the test.
  for (const auto& sink : sinks) {
    sink->Targets({"1001", "1002"});
    sink->StartUnit({"1001", {}, "Α"_cp, {12, 2024}});
    sink->AddRows(first);
    sink->AddRows(second);
    sink->StartUnit({"1002", {NumberedRow(1)}, "Β"_cp, {12, 2024}});
  }
  return sinks;
}

TEST(StatementSinkTest, BlocksOfAUnitFollowEachOtherInEveryTarget) {
  const payroll::testing::TempDir dir;
  const StatementSinks sinks = FedSinks(dir.Path());
  // The sinks come back in the order of the targets, the workbook at 0 and the CSV folder at 1,
  // and the calls below rely on it.
  ASSERT_EQ(sinks.size(), 2u);
  EXPECT_EQ(sinks[0]->Commit(), "Βιβλίο εργασίας " + (dir / "book.xlsx").string() + " · φύλλα 2\n");
  EXPECT_EQ(sinks[1]->Commit(), "Αρχεία CSV " + (dir / "csv").string() + " · 2\n");
  const fixture::Json sheets = payroll::testing::ReadBack("xlsx", dir / "book.xlsx")["sheets"];
  ASSERT_EQ(sheets.size(), 2u);
  const fixture::Json& rows = sheets[0]["rows"];
  // The blocks of two and one rows must form one sheet, with no second heading or total between
  // them.
  ASSERT_EQ(rows.size(), 5u);  // headings, three lines, totals
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(rows[k][0], k);
  EXPECT_EQ(sheets[1]["rows"].size(), 3u);
  const std::string csv = payroll::testing::ReadAll(dir / "csv" / "1001.csv");
  // Each line ends in one line feed, so four of them mean that the CSV file, unlike the sheet, has
  // no totals line.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4);  // headings and three lines
}

// The run compares the files named before it starts with its other files: a unit skipped in the
// end leaves the others the names they were checked by.
TEST(StatementSinkTest, CsvFilesAreNamedAsTheyWereBeforeTheRun) {
  const payroll::testing::TempDir dir;
  CsvSink sink((dir / "csv").string(), kChildrenCountColumn);
  // " 1001" trims to the same name as the first code and so is numbered here, before a single row
  // has arrived.
  EXPECT_THAT(
      sink.Targets({"1001", " 1001", "1003"}),
      ElementsAre((dir / "csv" / "1001.csv").string(), (dir / "csv" / "1001 (2).csv").string(),
                  (dir / "csv" / "1003.csv").string()));
  // Started under the code exactly as it was announced, blank included. Only this unit gets a
  // file, and it keeps its " (2)" although no 1001.csv is written.
  sink.StartUnit({" 1001", {NumberedRow(1)}, "Β"_cp, {12, 2024}});
  sink.Commit();
  EXPECT_THAT(payroll::testing::NamesIn(dir / "csv"), ElementsAre("1001 (2).csv"));
}

TEST(StatementSinkTest, AnAbandonedRunLeavesTheTargetsAsTheyWere) {
  const payroll::testing::TempDir dir;
  // An existing workbook under the target's name, to show that feeding a sink does not touch it.
  std::ofstream(dir / "book.xlsx") << "earlier";
  {
    // The inner block destroys the sinks before the folder is looked at. The workbook sink is told
    // to abandon, while the CSV sink simply goes out of scope without a commit; both ways must
    // leave nothing behind.
    const StatementSinks sinks = FedSinks(dir.Path());
    EXPECT_EQ(sinks[0]->Abandon(), "Βιβλίο εργασίας " + (dir / "book.xlsx").string() +
                                       " · δε γράφτηκε, η εκτέλεση διακόπηκε\n");
  }
  EXPECT_EQ(payroll::testing::ReadAll(dir / "book.xlsx"), "earlier");
  // The CSV folder itself remains, but empty, and no other file lies beside the earlier workbook.
  EXPECT_THAT(payroll::testing::NamesIn(dir.Path()), ElementsAre("book.xlsx", "csv"));
  EXPECT_THAT(payroll::testing::NamesIn(dir / "csv"), ::testing::IsEmpty());
}

}  // namespace
}  // namespace payroll
