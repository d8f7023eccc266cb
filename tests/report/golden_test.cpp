// Whole runs of the schools statement on a unit built by the fixture tool, compared byte for byte
// with print files that were checked by hand against the worked figures.
//
// The unit (fixtures/statement_unit.json, pay period 11/2013, teaching staff) holds in file order:
// order number 4 (the worked employee with a savings-bank loan), 0, 2 (three children), 1 (the
// worked employee), 3 (no gross pay) and a second 1. The statement lists 1, 2 and 4 as lines 1
// to 3; the record with 0 and the second record with 1 are left out, and number 3 is computed
// but takes no line number.
//
// Hand checks of golden/statement_epson.for (amounts to whole euros, halves away from zero):
//
// Line 1, ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ (19 characters, fits): gross 2132.15; deductions 123.45 + 53.37 +
//   62.06 + 85.76 + 73.13 + 96.43 + 41.86 = 536.06, net 1596.09; net rounding adds the 0.09
//   to the tax: tax 123.54, net 1596.00. Column 3 = 1596.00 + 123.54 = 1719.54 -> 1720; column 4
//   = 20634.48 -> 20634; column 5 = 123.54 -> 124. Tax on 20634.48: 4634.48 above 16000 at 25% is
//   1158.62, plus 1420.00 / 1220.00 / 1020.00 / 720.00 / 180.00 for 0-4 children (the
//   tax-free band ends at 5000 / 7000 / 9000 / 12000 / 15000), and for 5 children 2634.48 above
//   18000 at 25% = 658.62. Annual 2578.62 / 2378.62 / 2178.62 / 1878.62 / 1338.62 / 658.62; less
//   1.5%: 2539.94 / 2342.94 / 2145.94 / 1850.44 / 1318.54 / 648.74; a twelfth: 211.66 / 195.25 /
//   178.83 / 154.20 / 109.88 / 54.06 -> 212 195 179 154 110 54. Column 12: 2.
//
// Line 2, ΚΑΡΑΓΙΑΝΝΗ ΕΛΕΝΗ, three children: item 1 becomes 120.00, item 11 2143.00; item 16 =
//   54.65, item 22 = 52.20 + 21.43 = 73.63, item 36 = 42.86, items 17, 19, 23 unchanged; gross
//   2182.15; deductions 123.45 + 54.65 + 62.06 + 85.76 + 73.63 + 96.43 + 42.86 = 538.84, net
//   1643.31; the remainder 1.31 is given back: tax 122.76, net 1644.00. Column 3 = 1766.76 ->
//   1767; column 4 = 21201.12 -> 21201; column 5 -> 123. 5201.12 above 16000 at 25% = 1300.28:
//   annual 2720.28 / 2520.28 / 2320.28 / 2020.28 / 1480.28 and 3201.12 at 25% = 800.28; less
//   1.5%: 2679.48 / 2482.48 / 2285.48 / 1989.98 / 1458.08 / 788.28; a twelfth: 223.29 / 206.87 /
//   190.46 / 165.83 / 121.51 / 65.69 -> 223 207 190 166 122 66. Column 12: 3.
//
// Line 3, ΧΑΤΖΗΓΕΩΡΓΙΟΥ ΚΩΝΣΤΑΝΤΙΝΟΣ cut to its first 19 characters "ΧΑΤΖΗΓΕΩΡΓΙΟΥ ΚΩΝΣΤ": the
//   worked employee with 100.00 more deductions: net 1496.09, tax 123.54, net 1496.00. The loan
//   is added back: column 3 = 1496.00 + 123.54 + 100.00 = 1719.54, so the line's figures are
//   those of line 1.
//
// Heading: an empty line, the unit name, the two titles centred in 95 columns ("... ΦΟΡΟΥ 2013"
// with 31 blanks before and 32 after), ESC M, the three heading lines and 95 bytes CD. After the
// lines: an empty line, the fourteen notes, ESC P on its own line and the form feed.
// golden/statement_windows.for has empty lines in place of ESC M and ESC P;
// golden/statement_hp_laser2.for has the 26-byte F18 string and the 27-byte F12 string there.
// golden/empty_unit.for: an empty line, the notes, ESC P, the form feed; no unit name, no titles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/errors.h"
#include "data/file_access.h"
#include "data/record_file.h"
#include "data/records.h"
#include "editions/schools_edition.h"
#include "report/edition.h"
#include "report/printer_profile.h"
#include "report/tax_statement.h"
#include "report/unit_statement.h"
#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll {
namespace {

using payroll::testing::InDirectory;
using payroll::testing::NamesIn;
using payroll::testing::ReadAll;
using payroll::testing::TempDir;

const std::filesystem::path kFixture = "fixtures/statement_unit.json";

// The fixture's tree in a temporary directory, built before it becomes the current directory.
struct BuiltFixture {
  BuiltFixture() { fixture::BuildTree(fixture::ReadJsonFile(kFixture), dir.Path()); }
  TempDir dir;
};

// The tree with "sxoleia" as the current directory, as the shell leaves it for a run.
class FixtureTree : private BuiltFixture {
 public:
  UnitEntry Unit(std::string_view code) const {
    RecordFile units = RecordFile::Open("sxoleia.dat", UnitEntry::kSize);
    UnitEntry unit;
    while (!units.Eof()) {
      units.Read(unit);
      if (unit.UnitCode() == code) return unit;
    }
    throw std::runtime_error("no unit " + std::string(code) + " in the fixture");
  }

  void Run(std::string_view code, PrinterType printer) const {
    const UnitEntry unit = Unit(code);
    ComputePool pool(2);
    const std::unique_ptr<const PeriodRules> rules =
        kSchoolsEdition.payComputation.RulesFor({11, 2013}, StaffCategory::kTeaching);
    TaxStatement statement({kSchoolsEdition, unit, *rules, {}, {}, pool}, BuildProfile(printer));
    WriteStatement(statement,
                   OpenMonthData(DataDirectory(), unit.FileCode(), kSchoolsEdition.recordSize));
  }

  std::string PrintFile(std::string_view code) const {
    return ReadAll(std::filesystem::path("PRINTS") / (std::string(code) + ".for"));
  }

 private:
  InDirectory in_{dir / "sxoleia"};
};

struct GoldenCase {
  const char* name;
  const char* unitCode;
  PrinterType printer;
  const char* golden;
};

class GoldenStatementTest : public ::testing::TestWithParam<GoldenCase> {};

// With PAYROLL_UPDATE_GOLDEN set the print files are written into golden/ instead, to be checked
// by hand before they are committed.
TEST_P(GoldenStatementTest, PrintFileByteForByte) {
  const GoldenCase& c = GetParam();
  const std::filesystem::path golden = std::filesystem::current_path() / "golden" / c.golden;
  FixtureTree tree;
  tree.Run(c.unitCode, c.printer);
  const std::string printed = tree.PrintFile(c.unitCode);
  if (std::getenv("PAYROLL_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary) << printed;
    GTEST_SKIP() << "wrote " << golden;
  }
  EXPECT_EQ(printed, ReadAll(golden));
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, GoldenStatementTest,
    ::testing::Values(
        GoldenCase{"Epson", "9050301", PrinterType::kEpson, "statement_epson.for"},
        GoldenCase{"Windows", "9050301", PrinterType::kWindows, "statement_windows.for"},
        GoldenCase{"HpLaser2", "9050301", PrinterType::kHpLaser2, "statement_hp_laser2.for"},
        GoldenCase{"EmptyUnit", "9050302", PrinterType::kEpson, "empty_unit.for"}),
    ::payroll::test::CaseName{});

// Nine worked employees and a tenth whose grade letter is none of the six: the pay computation
// stops the run at the tenth, and the statement printed before stays as it was.
TEST(StoppedStatementTest, KeepsTheEarlierPrintFile) {
  FixtureTree tree;
  tree.Run("9050301", PrinterType::kEpson);
  const std::string earlier = tree.PrintFile("9050301");

  RecordFile month = OpenMonthData(DataDirectory(), "9050301", PayRecord::kSize);
  PayRecord worked;
  month.ReadAt(3, worked);
  month.Close();
  std::string records;
  for (std::uint16_t serial = 1; serial <= 10; ++serial) {
    PayRecord r = worked;
    r.Set(PayRecord::kSerialNo, serial);
    if (serial == 10) r.Set(PayRecord::kGrade, 'Z');
    records.append(r.Raw().begin(), r.Raw().end());
  }
  std::ofstream("9050301.eap", std::ios::binary | std::ios::trunc) << records;

  try {
    tree.Run("9050301", PrinterType::kEpson);
    FAIL() << "the run went through";
  } catch (const StopProgram& e) {
    EXPECT_EQ(e.Code(), stop_code::kBadGrade);
  }
  EXPECT_EQ(tree.PrintFile("9050301"), earlier);
  EXPECT_EQ(NamesIn("PRINTS"), std::vector<std::string>{"9050301.for"});
}

}  // namespace
}  // namespace payroll
