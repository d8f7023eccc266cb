/*
 * Runs whole tax statements against a temporary data tree and checks the files, counts and
 * progress messages they leave. A test writes a month file, Run builds a TaxStatement from Request
 * and hands it with the opened records to WriteStatement, and the test reads back the print file.
 * FakePay replaces the real computation, so the figures follow from one field of each record and
 * the computed serials can be inspected. The fixture carries the period title from one run to the
 * next.
 */
#include "report/report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "core/errors.h"
#include "core/text.h"
#include "data/file_access.h"
#include "data/unit_code.h"
#include "editions/schools_edition.h"
#include "report/printer_profile.h"
#include "report/statement_text.h"
#include "report/tax_statement.h"
#include "report/unit_statement.h"
#include "tests/report/run_support.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/edition_with.h"
#include "tests/support/table_test.h"

namespace payroll {
namespace {

using namespace literals;
using payroll::testing::CrlfLines;
using payroll::testing::NamesIn;
using payroll::testing::ReadAll;
using test::DataTree;
using test::Unit;

// A stand-in for the pay computation: gross pay and net pay are the record's MonthlyTax field,
// so each employee's figures show which record was computed. It can be told to stop the
// program at the employee of a given serial number. Records may be computed on any thread and
// in any order.
class FakePay final : public PayComputation {
 public:
  PayMonth Compute(RecordView bytes, const PeriodRules&) const override {
    PayRecord record;
    record.Assign(bytes);
    {
      // The list is the only state Compute changes, so the lock covers just this append and not
      // the computation.
      const std::lock_guard lock(mutex_);
      computed.push_back(record.SerialNo());
    }
    // Checked after the serial is noted, so a run that stops still shows the employee that stopped
    // it. The default stopAt of 0 stops nobody, as records with serial 0 are not computed.
    if (record.SerialNo() == stopAt) throw StopProgram(stop_code::kBadGrade);
    PayMonth month;
    month.itemCount = kMaxPayItems;
    month.amounts[14] = record.MonthlyTax();
    month.amounts[42] = record.MonthlyTax();
    // Applied after the defaults and before the totals are read, so an extra amount for item 14,
    // 15 or 42 also reaches gross, income tax or net.
    for (const auto& [item, amount] : extraItems) month.amounts[item] = amount;
    month.gross = month.amounts[14];
    month.incomeTax = month.amounts[15];
    month.net = month.amounts[42];
    return month;
  }

  // The serial numbers computed, in ascending order.
  std::vector<std::uint16_t> Computed() const {
    // Read without the lock, so call it once the run has ended. Sorting hides the order in which
    // the threads got to the records.
    std::vector<std::uint16_t> sorted = computed;
    std::ranges::sort(sorted);
    return sorted;
  }

  mutable std::vector<std::uint16_t> computed;
  int stopAt = 0;
  std::vector<std::size_t> baseItems = {42};
  std::vector<std::pair<std::size_t, Real48>> extraItems;

 private:
  mutable std::mutex mutex_;
};

// The schools edition with the stand-in computing and its items forming the monthly base.
Edition FakeEdition(const FakePay& pay) {
  Edition edition = test::EditionWith(kSchoolsEdition, pay);
  edition.monthlyBaseItems = pay.baseItems;
  return edition;
}

PayRecord Employee(std::uint16_t serialNo, std::string_view surname, Real48 gross) {
  PayRecord r;
  r.Set(PayRecord::kSerialNo, serialNo);
  r.Set(PayRecord::kSurname, surname);
  r.Set(PayRecord::kFirstName, "Α"_cp);
  r.Set(PayRecord::kMonthlyTax, gross);
  return r;
}

// The employee lines: those between the double rule and the empty line before the notes.
std::vector<std::string> EmployeeLines(const std::string& text) {
  const std::vector<std::string> lines = CrlfLines(text);
  const std::string rule(95, Cp737Char("═"));
  std::vector<std::string> employees;
  auto it = std::find(lines.begin(), lines.end(), rule);
  if (it == lines.end()) return employees;
  for (++it; it != lines.end() && !it->empty(); ++it) employees.push_back(*it);
  return employees;
}

std::string NumberAndName(const std::string& line) {
  // Three characters of line number, a blank and 19 of name make 23; trimming drops the padding of
  // shorter names.
  return TrimRight(line.substr(0, 23));
}

class ReportRunTest : public ::testing::Test {
 protected:
  ReportRequest Request(std::string_view code = "U1",
                        StaffCategory category = StaffCategory::kTeaching) {
    // A test may change baseItems after the fixture built edition_, so the items are assigned
    // again for every request.
    edition_.monthlyBaseItems = pay_.baseItems;
    // The request is handed *rules_, so the fixture owns the rules and they outlive this call. A
    // further Request replaces them, so finish one statement before asking for the next. Period
    // 11/2013 gives the November and 2013 that the tests expect.
    rules_ = pay_.RulesFor({11, 2013}, category);
    return {edition_,     Unit(code, unitName_),
            *rules_,      [this](std::string_view s) { status_.emplace_back(s); },
            periodTitle_, pool_};
  }

  // As a front end runs it: the next run's progress line shows the title this one leaves.
  RunSummary Run(std::string_view code = "U1", PrinterType printer = kDefaultPrinterType) {
    TaxStatement statement(Request(code), BuildProfile(printer));
    // The records come from U1.eap whatever the code is; a test that passes another code changes
    // the names of the files written, not the input.
    RunSummary summary = WriteStatement(statement, RecordFile::Open("U1.eap", PayRecord::kSize));
    // Not reached when the run throws, so a stopped run leaves the previous title.
    periodTitle_ = summary.periodTitle;
    return summary;
  }

  std::string PrintFile(std::string_view name = "U1.for") const {
    return ReadAll(tree_.Prints() / name);
  }

  // Declared first, so the data folder is the current directory before the other members are built
  // and until they are gone; the month file is opened by relative name.
  DataTree tree_;
  ComputePool pool_{2};
  FakePay pay_;
  // Built from pay_, which therefore has to be declared above it.
  Edition edition_ = FakeEdition(pay_);
  std::unique_ptr<const PeriodRules> rules_;
  std::string periodTitle_;
  std::string unitName_ = "ΣΧΟΛΕΙΟ"_cp;
  std::vector<std::string> status_;
};

TEST_F(ReportRunTest, ListsTheFirstRecordOfEachSerialNumberInOrder) {
  tree_.WriteMonthFile<PayRecord>("U1",
                                  {Employee(5, "Ε"_cp, 100_r), Employee(3, "Γ ΠΡΩΤΟΣ"_cp, 100_r),
                                   Employee(9, "Θ"_cp, 100_r), Employee(3, "Γ ΔΕΥΤΕΡΟΣ"_cp, 100_r),
                                   Employee(0, "ΕΚΤΟΣ"_cp, 100_r), Employee(1, "Α"_cp, 100_r)});
  const RunSummary summary = Run();
  EXPECT_EQ(pay_.Computed(), (std::vector<std::uint16_t>{1, 3, 5, 9}));
  EXPECT_EQ(summary.recordsRead, 6u);
  EXPECT_EQ(summary.employeesComputed, 4u);
  EXPECT_EQ(summary.zeroOrderNumbers, 1u);
  EXPECT_EQ(summary.repeatedOrderNumbers, 1u);
  const std::vector<std::string> lines = EmployeeLines(PrintFile());
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(NumberAndName(lines[0]), "  1 " + "Α Α"_cp);
  EXPECT_EQ(NumberAndName(lines[1]), "  2 " + "Γ ΠΡΩΤΟΣ Α"_cp);
  EXPECT_EQ(NumberAndName(lines[2]), "  3 " + "Ε Α"_cp);
  EXPECT_EQ(NumberAndName(lines[3]), "  4 " + "Θ Α"_cp);
}

TEST_F(ReportRunTest, RecordsBeyondTheFirstBlockReadBackByTheirPosition) {
  std::vector<PayRecord> records;
  for (int serial = 300; serial >= 1; --serial) {
    const auto serialNo = static_cast<std::uint16_t>(serial);
    records.push_back(Employee(serialNo, "Ε"_cp + std::to_string(serial), Real48::FromInt(serial)));
  }
  tree_.WriteMonthFile("U1", records);
  Run();
  const std::vector<std::string> lines = EmployeeLines(PrintFile());
  ASSERT_EQ(lines.size(), 300u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    EXPECT_EQ(NumberAndName(lines[i]),
              Align(number, 3, 'R') + " " + "Ε"_cp + number + " " + "Α"_cp);
  }
}

TEST_F(ReportRunTest, EmployeesWithoutGrossPayAreComputedButUseNoLineNumber) {
  tree_.WriteMonthFile<PayRecord>("U1", {Employee(1, "Α"_cp, 100_r), Employee(2, "Β"_cp, 0_r),
                                         Employee(3, "Γ"_cp, -5_r), Employee(4, "Δ"_cp, 0.01_r)});
  Run();
  EXPECT_EQ(pay_.Computed(), (std::vector<std::uint16_t>{1, 2, 3, 4}));
  const std::vector<std::string> lines = EmployeeLines(PrintFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(NumberAndName(lines[0]), "  1 " + "Α Α"_cp);
  EXPECT_EQ(NumberAndName(lines[1]), "  2 " + "Δ Α"_cp);
}

TEST_F(ReportRunTest, MonthlyBaseIsTheSumOfTheEditionsItems) {
  pay_.baseItems = {42, 15, 39, 32};
  pay_.extraItems = {{15, 100_r}, {39, 20_r}, {32, 3_r}, {36, 5000_r}, {30, 7000_r}};
  PayRecord record = Employee(1, "Α"_cp, 1000_r);
  record.Set(PayRecord::kChildren, 3);
  tree_.WriteMonthFile<PayRecord>("U1", {record});
  Run();
  const std::vector<std::string> lines = EmployeeLines(PrintFile());
  ASSERT_EQ(lines.size(), 1u);
  // Items 36 and 30 are not part of it: 1000 + 100 + 20 + 3 = 1123 a month, 13476 a year, in
  // band 3 for 0-3 children: 1476 at 18% = 265.68 over 700 / 500 / 300 / 0; annual 965.68 /
  // 765.68 / 565.68 / 265.68, less 1.5% and a twelfth 79.27 / 62.85 / 46.43 / 21.81; 4 and 5
  // children stay in the tax-free band. Column 5 is the tax item, 100.
  EXPECT_EQ(lines[0].substr(24), "   1123   13476   100     79    63    46    22     0     0    3");
}

TEST_F(ReportRunTest, HeadingOnceAboveTheFirstLine) {
  tree_.WriteMonthFile<PayRecord>(
      "U1", {Employee(2, "Β"_cp, 0_r), Employee(7, "Η"_cp, 10_r), Employee(8, "Θ"_cp, 10_r)});
  Run();
  const std::vector<std::string> lines = CrlfLines(PrintFile());
  ASSERT_GE(lines.size(), 12u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "ΣΧΟΛΕΙΟ"_cp);
  EXPECT_EQ(TrimLeft(lines[2]), TrimLeft(CrlfLines(TitleLines("2013"))[0]));
  EXPECT_EQ(lines[4], "\x1BM");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), lines[1]), 1);
  EXPECT_EQ(NumberAndName(lines[9]), "  1 " + "Η Α"_cp);
  EXPECT_EQ(NumberAndName(lines[10]), "  2 " + "Θ Α"_cp);
  EXPECT_EQ(lines[11], "");
}

TEST_F(ReportRunTest, NoEmployeeLeavesOnlyTheNotes) {
  // \x0C is the form feed that ends the print file; no heading comes before the notes.
  const std::string notesOnly = NotesText(kSchoolsEdition.childrenColumn, "\x1BP") + "\x0C";
  for (const std::string& content :
       {std::string(), std::string(PayRecord::kSize * 2, '\0'), std::string(100, 'x')}) {
    // An empty file, two all-zero records, whose serial is 0, and 100 bytes of x must all give the
    // same result.
    tree_.WriteDataFile("U1.eap", content);
    Run();
    EXPECT_EQ(PrintFile(), notesOnly) << content.size() << " bytes";
  }
  EXPECT_TRUE(pay_.computed.empty());
}

TEST_F(ReportRunTest, PrintFileAndEmptyCompanionNamedByTheUnitCode) {
  tree_.WriteMonthFile<PayRecord>("U1", {Employee(1, "Α"_cp, 10_r)});
  Run("ABCDEFGHIJ");
  // The print name keeps the first 8 characters of the code, the XML name all 10.
  EXPECT_EQ(NamesIn(tree_.Prints()), std::vector<std::string>{"ABCDEFGH.for"});
  EXPECT_EQ(NamesIn(tree_.Xml()), std::vector<std::string>{"ABCDEFGHIJ ΣΥΝΟΛΑ 2013.xml"});
  EXPECT_EQ(ReadAll(tree_.Xml() / u8"ABCDEFGHIJ ΣΥΝΟΛΑ 2013.xml"), "");
}

TEST_F(ReportRunTest, TrailingBlanksOfTheCodeAreNotPartOfTheNames) {
  tree_.WriteMonthFile<PayRecord>("U1", {});
  Run("U7   ");
  EXPECT_EQ(NamesIn(tree_.Prints()), std::vector<std::string>{"U7.for"});
  EXPECT_EQ(NamesIn(tree_.Xml()), std::vector<std::string>{"U7 ΣΥΝΟΛΑ 2013.xml"});
}

TEST_F(ReportRunTest, AdministrativeStaffCompanionEndsInDioik) {
  tree_.WriteMonthFile<PayRecord>("U1", {});
  // Run always asks for teaching staff, so this statement is built by hand.
  TaxStatement statement(Request("U1", StaffCategory::kAdministrative),
                         BuildProfile(kDefaultPrinterType));
  WriteStatement(statement, RecordFile::Open("U1.eap", PayRecord::kSize));
  EXPECT_EQ(NamesIn(tree_.Xml()), std::vector<std::string>{"U1 ΣΥΝΟΛΑ 2013  Δiοικ.xml"});
}

TEST_F(ReportRunTest, CodeThatWouldLeaveTheFoldersIsRefused) {
  tree_.WriteMonthFile<PayRecord>("U1", {Employee(1, "Α"_cp, 10_r)});
  // A parent folder or a separator of either kind would put a file elsewhere; the refusal must
  // come before any file is made or any pay computed.
  for (const std::string_view code : {"..\\x", "a/b", ".."}) {
    EXPECT_THROW(Run(code), UnsafeUnitCode) << code;
    EXPECT_TRUE(NamesIn(tree_.Prints()).empty());
    EXPECT_TRUE(NamesIn(tree_.Xml()).empty());
  }
  EXPECT_TRUE(pay_.computed.empty());
}

struct MissingFolderCase {
  const char* name;
  const char* folder;
};

class MissingFolderTest : public ReportRunTest,
                          public ::testing::WithParamInterface<MissingFolderCase> {};

TEST_P(MissingFolderTest, StopsWithCodeThreeBeforeAnyEmployee) {
  tree_.WriteMonthFile<PayRecord>("U1", {Employee(1, "Α"_cp, 10_r)});
  // The path is taken from the data folder, so ../xml reaches the folder beside it. The month file
  // stays, which leaves the missing folder as the only reason to stop.
  std::filesystem::remove_all(tree_.Data() / GetParam().folder);
  try {
    Run();
    FAIL() << "the run went through";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Code(), error_code::kPathNotFound);
  }
  EXPECT_TRUE(pay_.computed.empty());
  for (const auto& folder : {tree_.Prints(), tree_.Xml()}) {
    // The removed folder is skipped; the one that remains must hold no file, so neither output is
    // left behind alone.
    if (std::filesystem::exists(folder)) {
      EXPECT_TRUE(NamesIn(folder).empty()) << folder;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Folders, MissingFolderTest,
                         ::testing::Values(MissingFolderCase{"Prints", "PRINTS"},
                                           MissingFolderCase{"Xml", "../xml"}),
                         ::payroll::test::CaseName{});

TEST_F(ReportRunTest, ASuccessfulRunReplacesTheEarlierStatement) {
  tree_.WriteMonthFile<PayRecord>("U1", {Employee(1, "Α"_cp, 10_r)});
  tree_.WriteDataFile("PRINTS/U1.for", "earlier statement");
  Run();
  EXPECT_EQ(EmployeeLines(PrintFile()).size(), 1u);
  EXPECT_EQ(NamesIn(tree_.Prints()), std::vector<std::string>{"U1.for"});
}

TEST_F(ReportRunTest, AStoppedRunKeepsTheEarlierStatementAndLeavesNoTemporaryFile) {
  std::vector<PayRecord> records;
  for (std::uint16_t serial = 1; serial <= 12; ++serial)
    records.push_back(Employee(serial, "Α"_cp, 10_r));
  tree_.WriteMonthFile("U1", records);
  tree_.WriteDataFile("PRINTS/U1.for", "earlier statement");
  pay_.stopAt = 10;
  try {
    Run();
    FAIL() << "the run went through";
  } catch (const StopProgram& e) {
    EXPECT_EQ(e.Code(), stop_code::kBadGrade);
  }
  // Any of the other serials may have been computed by then, so only the presence of 10 is
  // certain.
  EXPECT_THAT(pay_.computed, ::testing::Contains(10));
  // The earlier file has to survive until a run succeeds; a leftover temporary would appear as a
  // second name in the folder.
  EXPECT_EQ(PrintFile(), "earlier statement");
  EXPECT_EQ(NamesIn(tree_.Prints()), std::vector<std::string>{"U1.for"});
}

TEST_F(ReportRunTest, ProgressLineShowsThePeriodOfTheLastComputation) {
  tree_.WriteMonthFile<PayRecord>("U1", {Employee(1, "Α"_cp, 10_r)});
  Run();
  Run();
  const std::string writing = Align("Γράφω το ΣΧΟΛΕΙΟ..."_cp, 37, 'R');
  ASSERT_EQ(status_.size(), 2u);
  // No title exists before the first run, so its 35 columns stay blank; the second run shows the
  // title the first one left, padded to the same width.
  EXPECT_EQ(status_[0], std::string(35, ' ') + writing);
  EXPECT_EQ(status_[1], Align("ΝΟΕΜΒΡΙΟΣ 2013"_cp, 35, 'L') + writing);
}

// The name is printed and shown as the unit list holds it, blanks at its end included.
TEST_F(ReportRunTest, UnitNameAsStoredHeadsTheStatementAndTheProgressLine) {
  unitName_ = "ΣΧΟΛΕΙΟ  "_cp;
  tree_.WriteMonthFile<PayRecord>("U1", {Employee(1, "Α"_cp, 10_r)});
  Run();
  const std::vector<std::string> lines = CrlfLines(PrintFile());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "ΣΧΟΛΕΙΟ  "_cp);
  ASSERT_EQ(status_.size(), 1u);
  EXPECT_EQ(status_[0], std::string(35, ' ') + Align("Γράφω το ΣΧΟΛΕΙΟ  ..."_cp, 37, 'R'));
}

TEST_F(ReportRunTest, PrinterWithoutControlStringsWritesEmptyPitchLines) {
  tree_.WriteMonthFile<PayRecord>("U1", {Employee(1, "Α"_cp, 10_r)});
  Run("U1", PrinterType::kWindows);
  const std::string content = PrintFile();
  EXPECT_EQ(content.find('\x1B'), std::string::npos);
  const std::vector<std::string> lines = CrlfLines(content);
  EXPECT_EQ(lines[4], "");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "\x0C");
}

}  // namespace
}  // namespace payroll
