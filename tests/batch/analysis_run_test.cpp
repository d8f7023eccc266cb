/*
 * Runs the check, the explanation and the statement from the command line on trees built for the
 * test, and compares exit status, output and the files left behind. The first tests use a small
 * tree with known findings. Later ones fill month files with generated records: one measures the
 * pieces in which an explanation reaches its stream, and the parameterized one writes the print
 * files first, then explains the same units and compares the figures field by field. Both of its
 * runs must get the same options, or they would describe different computations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <type_traits>

#include "batch/explain_run.h"
#include "core/cp737.h"
#include "data/records.h"
#include "editions/substitutes_edition.h"
#include "tests/support/command_line_fixture.h"
#include "tests/support/generated_employees.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using Json = nlohmann::json;
using payroll::testing::ReadAll;

// Unit 1001 holds one record of each cause, in file order: order numbers 5, 3, 0, 3 again, 7
// without gross pay, 9 with a negative month; unit 2002 none; unit 3003 has no month file.
constexpr const char* kCheckTree = R"({"directories": [
  {"path": "data", "layout": "pay", "folders": ["PRINTS"], "units": [
    {"UnitName": "ΜΕ ΕΥΡΗΜΑΤΑ", "UnitCode": "1001", "employees": [
      {"SerialNo": 5, "Surname": "ΑΛΦΑ", "FirstName": "Α", "Branch": "ΠΕ70", "Grade": "Β",
       "Step": 3, "OldStep": 10, "Children": 2},
      {"SerialNo": 3, "Surname": "ΒΗΤΑ", "FirstName": "Β", "Branch": "ΠΕ70", "Grade": "Β",
       "Step": 3, "OldStep": 10},
      {"SerialNo": 0, "Surname": "ΜΗΔΕΝ", "FirstName": "Μ", "Branch": "ΠΕ70", "Grade": "Β",
       "Step": 3, "OldStep": 10},
      {"SerialNo": 3, "Surname": "ΓΑΜΜΑ", "FirstName": "Γ", "Branch": "ΠΕ70", "Grade": "Β",
       "Step": 3, "OldStep": 10},
      {"SerialNo": 7, "Surname": "ΔΕΛΤΑ", "FirstName": "Δ", "Branch": "ΠΕ70", "Grade": "Β",
       "Step": 3, "OldStep": 10, "PositionAllowance": "-5000"},
      {"SerialNo": 9, "Surname": "ΕΨΙΛΟΝ", "FirstName": "Ε", "Branch": "ΠΕ70", "Grade": "Β",
       "Step": 3, "OldStep": 10, "MtNewAmount": "5000"}]},
    {"UnitName": "ΧΩΡΙΣ ΕΥΡΗΜΑΤΑ", "UnitCode": "2002", "employees": [
      {"SerialNo": 1, "Surname": "ΖΗΤΑ", "FirstName": "Ζ", "Branch": "ΠΕ70", "Grade": "Β",
       "Step": 3, "OldStep": 10}]},
    {"UnitName": "ΧΩΡΙΣ ΑΡΧΕΙΟ", "UnitCode": "3003"}]},
  {"path": "xml"}]})";

class AnalysisRunTest : public CommandLineTest {
 protected:
  // Built anew before each test, since some tests overwrite month files or write print files into
  // the tree.
  void SetUp() override { Build(kCheckTree); }
};

TEST_F(AnalysisRunTest, CheckListsEveryFindingWithItsCause) {
  const CommandResult run = Run("data", {"--check", "--unit", "1-2"});
  // Status 3 means that the check ran and found something; 0 is for no findings and 1 for a unit
  // that could not be checked.
  EXPECT_EQ(run.status, 3) << run.out << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // One heading line, unit 1001 with its four findings, unit 2002 and the totals: 1 + 5 + 1 + 1 =
  // 8.
  ASSERT_EQ(lines.size(), 8u) << run.out;
  EXPECT_THAT(lines[1], HasSubstr("ευρήματα 4: α/α 0: 1 · διπλός α/α: 1 · χωρίς αποδοχές: 1 · "
                                  "αρνητική στήλη 3: 1"));
  EXPECT_THAT(lines[2], AllOf(HasSubstr("εγγραφή     2  α/α     0  ΜΗΔΕΝ Μ"), EndsWith("α/α 0")));
  EXPECT_THAT(lines[3], AllOf(HasSubstr("ΓΑΜΜΑ Γ"), EndsWith("μένει η εγγραφή 1 (ΒΗΤΑ Β)")));
  EXPECT_THAT(lines[4], AllOf(HasSubstr("ΔΕΛΤΑ Δ"), EndsWith("χωρίς ακαθάριστες αποδοχές")));
  EXPECT_THAT(lines[5], AllOf(HasSubstr("ΕΨΙΛΟΝ Ε"), EndsWith("αρνητικό μηνιαίο ποσό (στήλη 3)")));
  EXPECT_THAT(lines[6], EndsWith("ΧΩΡΙΣ ΕΥΡΗΜΑΤΑ             χωρίς ευρήματα"));
  EXPECT_EQ(lines[7], "Έλεγχοι 2 · με ευρήματα 1 · ευρήματα 4 · με λάθος 0");
  EXPECT_THAT(FilesIn(Root(), {"data/PRINTS", "xml"}), IsEmpty()) << "a check writes nothing";
}

TEST_F(AnalysisRunTest, CheckAsJson) {
  const CommandResult run = Run("data", {"--check", "--code", "1001", "--json"});
  EXPECT_EQ(run.status, 3);
  const Json findings = Json::parse(run.out);
  ASSERT_EQ(findings.size(), 4u);
  std::vector<std::string> causes;
  for (const Json& f : findings) causes.push_back(f["cause"]);
  EXPECT_THAT(causes, ElementsAre("zero-order-number", "repeated-order-number", "no-gross-pay",
                                  "negative-monthly-base"));
  // Whole objects are compared, so a missing or an extra key fails. The kept record is given by
  // position and name.
  EXPECT_EQ(findings[1], Json::parse(R"({"unit": "1001", "record": 3, "serial": 3,
      "name": "ΓΑΜΜΑ Γ", "cause": "repeated-order-number", "kept_record": 1,
      "kept_name": "ΒΗΤΑ Β"})"));
}

TEST_F(AnalysisRunTest, CheckStatuses) {
  EXPECT_EQ(Run("data", {"--check", "--code", "2002"}).status, 0);
  EXPECT_EQ(Json::parse(Run("data", {"--check", "--code", "2002", "--json"}).out), Json::array());
  // Taking in unit 3003, which has no month file, turns the status into 1 even though unit 1001
  // has findings. The four findings are still written, and the skipped unit is reported on the
  // error stream, so the output remains valid JSON.
  const CommandResult missing = Run("data", {"--check", "--all", "--json"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(Json::parse(missing.out).size(), 4u);
  EXPECT_THAT(missing.err,
              HasSubstr("ΧΩΡΙΣ ΑΡΧΕΙΟ               παραλείφθηκε: Δε βρίσκω το αρχείο"));
  // A check needs a choice of units and cannot be combined with --list; both are errors of usage,
  // status 2.
  EXPECT_EQ(Run("data", {"--check"}).status, 2);
  EXPECT_EQ(Run("data", {"--check", "--list"}).status, 2);
}

TEST_F(AnalysisRunTest, StatementRunCountsTheFindingsOnTheUnitsLine) {
  const CommandResult run = Run("data", {"--unit", "1-2"});
  // Findings do not fail a statement run: it writes the file, exits with 0 and only points to
  // --check.
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 4u);
  // Three of the six records reach the statement, order numbers 3, 5 and 9; the zero, the repeated
  // number and the record without gross pay stay out.
  EXPECT_THAT(lines[1],
              EndsWith("3 εργαζόμενοι  " + kPrintsFolder +
                       "1001.for  ευρήματα: α/α 0: 1 · διπλός "
                       "α/α: 1 · χωρίς αποδοχές: 1 · αρνητική στήλη 3: 1 (δείτε --check)"));
  // Matching to the end of the line shows that nothing about findings follows the file name of a
  // unit that has none.
  EXPECT_THAT(lines[2], EndsWith("1 εργαζόμενος  " + kPrintsFolder + "2002.for"));
}

TEST_F(AnalysisRunTest, ExplainSaysWhatBecomesOfEveryRecord) {
  const CommandResult run = Run("data", {"--explain", "--code", "1001", "--json"});
  EXPECT_EQ(run.status, 0) << run.err;
  const Json records = Json::parse(run.out);
  ASSERT_EQ(records.size(), 6u);
  const std::vector<Json> lines = {2, 1, nullptr, nullptr, nullptr, 3};
  const std::vector<bool> computed = {true, true, false, false, true, true};
  for (std::size_t k = 0; k < records.size(); ++k) {
    EXPECT_EQ(records[k]["record"], k);
    EXPECT_EQ(records[k]["line"], lines[k]) << k;
    EXPECT_EQ(records[k]["computed"], computed[k]) << k;
    // A reason is present exactly when there is no line. Record 4 shows that this differs from
    // being computed: it has items and a reason, but no line.
    EXPECT_EQ(records[k]["reason"].is_null(), !lines[k].is_null()) << k;
    EXPECT_EQ(records[k].contains("items"), computed[k]) << k;
  }
  EXPECT_EQ(records[3]["kept_record"], 1);
  EXPECT_THAT(FilesIn(Root(), {"data/PRINTS", "xml"}), IsEmpty())
      << "an explanation writes nothing";
}

TEST_F(AnalysisRunTest, ExplainOneEmployee) {
  const CommandResult bySurname = Run("data", {"--explain", "--unit", "1", "--employee", "γάμ"});
  EXPECT_EQ(bySurname.status, 0);
  EXPECT_THAT(bySurname.out, HasSubstr("Εγγραφή 3 · α/α 3 · ΓΑΜΜΑ Γ"));
  // The capital letter and the trailing blank matter: the reason of record 3 mentions the kept
  // record as "εγγραφή 1" in lower case, which must not count as a heading of record 1.
  EXPECT_THAT(bySurname.out, Not(HasSubstr("Εγγραφή 1 ")));
  const Json byNumber =
      Json::parse(Run("data", {"--explain", "--unit", "1", "--employee", "9", "--json"}).out);
  ASSERT_EQ(byNumber.size(), 1u);
  EXPECT_EQ(byNumber[0]["name"], "ΕΨΙΛΟΝ Ε");
  const CommandResult none = Run("data", {"--explain", "--unit", "1", "--employee", "ΩΜΕΓΑ"});
  // A choice that matches nobody is a failure with status 1 and no output, unlike a unit that has
  // no records at all.
  EXPECT_EQ(none.status, 1);
  EXPECT_THAT(none.err,
              HasSubstr("κανένας εργαζόμενος δεν ταιριάζει / no employee matches: ΩΜΕΓΑ"));
  EXPECT_THAT(none.out, IsEmpty());
}

// A month file without records is explained as the statement is written: empty, status 0. Only
// a chosen employee can fail to match.
TEST_F(AnalysisRunTest, ExplainOfAUnitWithoutRecords) {
  { std::ofstream empty(Root() / "data" / "2002.eap", std::ios::binary | std::ios::trunc); }
  const CommandResult text = Run("data", {"--explain", "--code", "2002"});
  EXPECT_EQ(text.status, 0) << text.err;
  EXPECT_THAT(text.out, HasSubstr("εγγραφές 0\n"));
  EXPECT_EQ(Lines(text.out).size(), 1u) << text.out;
  EXPECT_THAT(text.err, IsEmpty());
  const CommandResult json = Run("data", {"--explain", "--code", "2002", "--json"});
  EXPECT_EQ(json.status, 0) << json.err;
  // Even without records the JSON output is a complete, empty array, so a reader can parse it.
  EXPECT_EQ(json.out, "[]\n");
  const CommandResult chosen = Run("data", {"--explain", "--code", "2002", "--employee", "3"});
  EXPECT_EQ(chosen.status, 1);
  EXPECT_THAT(chosen.err, HasSubstr("no employee matches: 3"));
}

TEST_F(AnalysisRunTest, ExplainTakesOneUnit) {
  // The first list names its type so that the loop can deduce a list of string vectors from the
  // braces. The cases are several units, two ways of choosing a unit, two modes at once, and
  // --json or --employee without a mode that takes them.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--explain", "--all"},
                                                    {"--explain", "--unit", "1-2"},
                                                    {"--explain", "--unit", "1", "--code", "2002"},
                                                    {"--explain", "--check", "--unit", "1"},
                                                    {"--json", "--unit", "1"},
                                                    {"--employee", "3", "--unit", "1"}})
    EXPECT_EQ(Run("data", arguments).status, 2) << ::testing::PrintToString(arguments);
  // The command line is correct here and the month file is what is missing, hence status 1 and not
  // 2.
  EXPECT_EQ(Run("data", {"--explain", "--code", "3003"}).status, 1);
}

// Grade Ζ is unknown to the scale and stops the statement at record 1. Explaining still succeeds
// with status 0, because showing the stop is its result, whereas a check of the same unit ends
// with 1.
TEST_F(AnalysisRunTest, ExplainShowsAStopOnItsRecordAndGoesOn) {
  Build(R"({"directories": [
    {"path": "stop", "layout": "pay", "folders": ["PRINTS"], "units": [
      {"UnitName": "ΛΑΘΟΣ ΒΑΘΜΟΣ", "UnitCode": "4004", "employees": [
        {"SerialNo": 1, "Surname": "ΚΑΛΟΣ", "FirstName": "Κ", "Branch": "ΠΕ70", "Grade": "Β",
         "Step": 3, "OldStep": 10},
        {"SerialNo": 2, "Surname": "ΛΑΘΟΣ", "FirstName": "Λ", "Branch": "ΠΕ70", "Grade": "Ζ",
         "Step": 1, "OldStep": 1}]}]},
    {"path": "xml"}]})");
  const CommandResult text = Run("stop", {"--explain", "--unit", "1"});
  EXPECT_EQ(text.status, 0);
  EXPECT_THAT(text.out, HasSubstr("Η κατάσταση δε γράφεται: ο υπολογισμός σταματά στην εγγραφή 1"));
  EXPECT_THAT(text.out, HasSubstr("Στην κατάσταση: όχι, ο υπολογισμός σταματά: Λάθος Βαθμός"));
  const Json records = Json::parse(Run("stop", {"--explain", "--unit", "1", "--json"}).out);
  EXPECT_EQ(records[0]["computed"], true);
  // Record 0 computes, yet has no line, since a stop anywhere in the unit keeps the whole
  // statement from being written.
  EXPECT_TRUE(records[0]["line"].is_null());
  EXPECT_EQ(records[1]["failure"]["code"], 10);
  EXPECT_EQ(records[1]["failure"]["message"], "Λάθος Βαθμός");
  const CommandResult check = Run("stop", {"--check", "--all"});
  EXPECT_EQ(check.status, 1);
  EXPECT_THAT(check.out, HasSubstr("ο υπολογισμός σταματά: Λάθος Βαθμός"));
}

// ---- The explanation's figures are the print file's ----------------------------------------

struct EditionCase {
  // Names the directory under the test's root and also the test instance, so it must be unique
  // within a suite and contain only characters allowed in a test name.
  const char* dir;
  const Edition* edition;
  // Passed to the statement run and to the explanation alike, so that both compute for the same
  // staff category.
  std::vector<std::string> options;
  bool generated = false;  // every month file replaced by generated employees
  // GoogleTest finds this by argument-dependent lookup and shows the directory in its messages;
  // without it the parameter would appear as raw bytes.
  friend void PrintTo(const EditionCase& c, std::ostream* os) { *os << c.dir; }
};

// A generated employee in the layout of R: order numbers that repeat and some 0, the scales'
// categories and grades, children, a loan and the month's tax; substitutes serve the whole
// period, some of them part-time and insured with IKA.
template <class R>
R GeneratedRecord(std::uint16_t serialNo, std::mt19937& random) {
  // Substitutes start from a schools employee too, so both layouts get their shared fields from
  // one generator; the fields both layouts have are then copied one by one.
  const PayRecord schools = GeneratedEmployee(serialNo, random);
  if constexpr (std::is_same_v<R, PayRecord>) {
    return schools;
  } else {
    R r;
    r.Set(R::kSerialNo, schools.SerialNo());
    r.Set(R::kSurname, schools.Surname());
    r.Set(R::kFirstName, schools.FirstName());
    r.Set(R::kBranch, schools.Branch());
    r.Set(R::kGrade, schools.Get(PayRecord::kGrade));
    r.Set(R::kStep, schools.Step());
    r.Set(R::kOldStep, schools.OldStep());
    r.Set(R::kChildren, schools.Children());
    r.Set(R::kMonthlyTax, schools.MonthlyTax());
    // The service covers the whole of November 2024, the period the generated cases ask for, so no
    // month is cut short by its dates.
    r.Set(R::kServiceStart, {1, 9, 2024});
    r.Set(R::kServiceEnd, {30, 6, 2025});
    r.Set(R::kIkaInsured, static_cast<std::uint8_t>(random() % 2));
    r.Set(R::kIkaPackage, 101);
    // Gives 0 to 4 hours. The draws follow in a fixed order, so a seed reproduces the same
    // records.
    r.Set(R::kDailyHours, Real48::FromInt(static_cast<int>(random() % 5)));
    return r;
  }
}

// Of 300 records, 43 get order number 0 (k = 0, 7, ... 294). The other 257 draw from 1 to 250, so
// at least one number must repeat whatever the seed.
template <class R>
void WriteGeneratedMonthFile(const fs::path& file, std::uint32_t seed) {
  std::mt19937 random(seed);
  // Binary mode keeps the record bytes as they are; a newline translation would shift the records
  // that follow.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (int k = 0; k < 300; ++k) {
    const auto serialNo = static_cast<std::uint16_t>(k % 7 == 0 ? 0 : 1 + random() % 250);
    const R record = GeneratedRecord<R>(serialNo, random);
    out.write(reinterpret_cast<const char*>(record.Raw().data()),
              static_cast<std::streamsize>(record.Raw().size()));
  }
}

void GenerateMonthFiles(const fs::path& dir, const Edition& edition) {
  std::uint32_t seed = 1;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".eap") continue;
    // The record size tells the layout apart: the substitutes' editions share SubstitutePayRecord.
    // Writing the wrong layout would make the reader split the file at the wrong places.
    if (edition.recordSize == PayRecord::kSize)
      WriteGeneratedMonthFile<PayRecord>(entry.path(), seed++);
    else
      WriteGeneratedMonthFile<SubstitutePayRecord>(entry.path(), seed++);
  }
}

// Keeps the size of the largest single write it is given.
class WriteSizes final : public std::streambuf {
 public:
  std::size_t largest = 0;
  std::size_t total = 0;

 protected:
  // Returns the full count to report that everything was taken; a smaller number would make the
  // stream set its error state and the writer's later output would be lost.
  std::streamsize xsputn(const char*, std::streamsize count) override {
    largest = std::max(largest, static_cast<std::size_t>(count));
    total += static_cast<std::size_t>(count);
    return count;
  }
  // The buffer has no room of its own, so single characters arrive here. They add to the total but
  // cannot raise the largest write.
  int_type overflow(int_type c) override {
    ++total;
    return c;
  }
};

// The explanation goes out record by record, never as the whole text at once, so that its memory
// does not grow with the month file.
TEST_F(AnalysisRunTest, ExplanationIsWrittenAsItGoes) {
  WriteGeneratedMonthFile<PayRecord>(Root() / "data" / "1001.eap", 7);
  for (const bool json : {false, true}) {
    WriteSizes sizes;
    std::ostream out(&sizes);
    ExplainRequest request;
    request.dataDirectory = (Root() / "data").string();
    request.unit.codes = {"1001"};
    request.json = json;
    // Calls the explanation directly, not through Run, so that the test can supply its own stream.
    // The result is the number of records explained.
    EXPECT_EQ(Explain(kSchoolsEdition, request, FixedClock(today_), out), 300u);
    // The largest write must stay below a fiftieth of the output. With 300 records a record is
    // around a three-hundredth, while text gathered and written at once would make both sizes
    // equal and fail.
    EXPECT_LT(sizes.largest * 50, sizes.total) << (json ? "json" : "text");
  }
}

class ExplainAgainstPrintFileTest : public CommandLineTest,
                                    public ::testing::WithParamInterface<EditionCase> {};

// The figures after the name (column 3 on) of a print file line (code page 737).
std::vector<std::string> Figures(const std::string& line) {
  // Code page 737 has one byte per character, so 24 bytes are 24 columns. Cutting there first
  // keeps blanks inside a name from splitting it into extra fields.
  std::istringstream in(line.substr(24));
  std::vector<std::string> fields;
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

TEST_P(ExplainAgainstPrintFileTest, PrintedFiguresFieldByField) {
  BuildDemo();
  const EditionCase& c = GetParam();
  std::vector<std::string> options = c.options;
  if (c.generated) {
    // The month files must be replaced before the statement run, since the explanations below read
    // the same files.
    GenerateMonthFiles(Root() / c.dir, *c.edition);
    options.insert(options.end(), {"--period", "2024-11"});
  }
  std::vector<std::string> arguments = options;
  arguments.push_back("--all");
  ASSERT_EQ(Run(c.dir, arguments, *c.edition).status, 0);
  int compared = 0;
  // Goes by the print files written, whose stems are the unit codes, so units without a statement
  // are not explained.
  for (const auto& entry : fs::directory_iterator(Root() / c.dir / "PRINTS")) {
    const std::string code = entry.path().stem().string();
    std::vector<std::string> explain = options;
    for (const char* a : {"--explain", "--json", "--code"}) explain.push_back(a);
    explain.push_back(code);
    const CommandResult run = Run(c.dir, explain, *c.edition);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> printLines;
    // Employee lines are told by a digit in the third column. The cast is needed because
    // std::isdigit is undefined for negative values, which bytes above 127 can be in a plain char.
    for (const std::string& line : Lines(ReadAll(entry.path())))
      if (std::isdigit(static_cast<unsigned char>(line.substr(0, 3).back())))
        printLines.push_back(line);
    for (const Json& record : Json::parse(run.out)) {
      // Records off the statement have nothing to be compared with.
      if (record["line"].is_null()) continue;
      const std::size_t line = record["line"];
      ASSERT_LE(line, printLines.size());
      const Json& p = record["printed"];
      // Same order as in the print file: the month, the year, the tax withheld, the tax to
      // withhold by number of children and the employee's own children. Comparing whole vectors
      // also catches a missing or an extra column.
      std::vector<std::string> expected = {p["monthly_base"], p["annual_base"], p["tax_withheld"]};
      for (const Json& tax : p["tax_to_withhold"]) expected.push_back(tax);
      expected.push_back(std::to_string(p["children"].get<int>()));
      EXPECT_EQ(Figures(printLines[line - 1]), expected) << code << " line " << line;
      ++compared;
    }
  }
  // Guards against passing without having compared anything, for instance if no print file was
  // written.
  EXPECT_GT(compared, c.generated ? 100 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Demo, ExplainAgainstPrintFileTest,
    ::testing::Values(EditionCase{"sxoleia", &kSchoolsEdition, {}},
                      EditionCase{"dioik", &kSchoolsEdition, {"--category", "administrative"}},
                      EditionCase{"anapl", &kSubstitutesEdition, {}},
                      EditionCase{
                          "danapl", &kSubstitutesFbEdition, {"--category", "administrative"}}),
    [](const auto& test) { return std::string(test.param.dir); });

// The same four directories with generated month files; the Generated prefix keeps these instances
// apart from the Demo ones of the same name.
INSTANTIATE_TEST_SUITE_P(
    Generated, ExplainAgainstPrintFileTest,
    ::testing::Values(
        EditionCase{"sxoleia", &kSchoolsEdition, {}, true},
        EditionCase{"dioik", &kSchoolsEdition, {"--category", "administrative"}, true},
        EditionCase{"anapl", &kSubstitutesEdition, {}, true},
        EditionCase{"danapl", &kSubstitutesFbEdition, {"--category", "administrative"}, true}),
    [](const auto& test) { return std::string(test.param.dir); });

}  // namespace
}  // namespace payroll::test
