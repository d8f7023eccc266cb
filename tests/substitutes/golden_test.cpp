// Whole runs of the tax statement of both substitutes editions on a unit built by the fixture
// tool, compared byte for byte with print files checked by hand against the worked figures.
//
// The unit (fixtures/substitutes_unit.json, pay period 11/2013, teaching staff) holds in file
// order: order numbers 3, 0, 5, 1, 2, 4. The statement lists 1, 3, 4 and 5 as lines 1 to 4; the
// record with 0 is left out, and number 2, whose service ended on 31/10/2013, has no day of
// November and no gross pay, so it is computed but takes no line number.
//
// Hand checks of golden/substitutes.for (amounts to whole euros, halves away from zero; the
// monthly base is net + income tax + unduly paid + the two loans):
//
// Line 1, ΚΑΡΑΓΙΑΝΝΗ ΕΛΕΝΗ, serving from 16/11 (15 days): gross 1046.50 + IKA employer 239.65 =
//   1286.15; deductions 61.73 + 10.47, net 1213.95, less IKA 378.10 = 835.85; 0.15 of the tax is
//   given back: tax 61.58, net 1214.10. Column 3 = 1214.10 + 61.58 = 1275.68 -> 1276; column 4 =
//   15308.16 -> 15308; column 5 -> 62. 3308.16 above 12000 at 18 % = 595.4688, plus 700 / 500 /
//   300 / 0 for 0-3 children; for 4 children 308.16 above 15000 at 18 % = 55.4688; for 5 the
//   tax-free band reaches 18000. Annual 1295.47 / 1095.47 / 895.47 / 595.47 / 55.47 /
//   0; less 1.5 %: 1276.04 / 1079.04 / 882.04 / 586.54 / 54.64 / 0; a twelfth: 106.34 / 89.92 /
//   73.50 / 48.88 / 4.55 / 0 -> 106 90 74 49 5 0. Column 12: 2.
//
// Line 2, ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ (20 characters, cut to 19), the whole month: gross 2093.00 + 479.28
// = 2572.28; tax 123.45 +
//   20.93 OAED, net 2427.90, less IKA 756.17 = 1671.73; 0.27 given back: tax 123.18, net 2428.17,
//   paid 1672.00. Column 3 = 2551.35 -> 2551; column 4 = 30616.20 -> 30616; column 5 -> 123.
//   4616.20 above 26000 at 35 % = 1615.67, plus 3920 / 3720 / 3520 / 3220 / 2680 / 2000 for 0-5
//   children: 5535.67 / 5335.67 / 5135.67 / 4835.67 / 4295.67 / 3615.67; less 1.5 %: 5452.63 /
//   5255.63 / 5058.63 / 4763.13 / 4231.23 / 3561.43; a twelfth: 454.39 / 437.97 / 421.55 /
//   396.93 / 352.60 / 296.79 -> 454 438 422 397 353 297. Column 12: 2.
//
// Line 3, ΧΑΤΖΗΓΕΩΡΓΙΟΥ ΚΩΝΣΤΑΝΤΙΝΟΣ cut to "ΧΑΤΖΗΓΕΩΡΓΙΟΥ ΚΩΝΣΤ", package 50106 and a loan of
//   40.00: IKA employer 493.05, insured 194.16; gross 2586.05; deductions 123.45 + 20.93 + 40.00,
//   net 2401.67, less IKA 687.21 = 1714.46: tax 123.91, net 2401.21. Column 3 = 2401.21 + 123.91
//   + 40.00 = 2565.12 -> 2565; column 4 = 30781.44 -> 30781; column 5 -> 124. 4781.44 at 35 % =
//   1673.504: annual 5593.50 / 5393.50 / 5193.50 / 4893.50 / 4353.50 / 3673.50; less 1.5 %:
//   5509.60 / 5312.60 / 5115.60 / 4820.10 / 4288.20 / 3618.40; a twelfth: 459.13 / 442.72 /
//   426.30 / 401.68 / 357.35 / 301.53 -> 459 443 426 402 357 302. Column 12: 2.
//
// Line 4, ΣΤΑΥΡΟΥ ΜΑΡΙΑ: family allowance 120.00 + border allowance 940.61 = 1060.61, no IKA;
//   OAED 10.61, tax 50.00, net 1000.00. Column 3 = 1050.00 -> 1050; column 4 = 12600.00 -> 12600;
//   column 5 -> 50. 600 above 12000 at 18 % = 108, plus 700 / 500 / 300 / 0 for 0-3 children,
//   nothing for 4 and 5: 808.00 / 608.00 / 408.00 / 108.00 / 0 / 0; less 1.5 %: 795.88 / 598.88
//   / 401.88 / 106.38; a twelfth: 66.32 / 49.91 / 33.49 / 8.87 -> 66 50 33 9 0 0. Column 12: 3.
//
// Heading: an empty line, the unit name, the two titles centred in 95 columns, ESC M, the three
// heading lines and 95 bytes CD. After the lines: an empty line, the fourteen notes, ESC P on
// its own line and the form feed. golden/substitutes_fb.for is the same but for column 12, nine
// characters wide, the ends of heading lines 7 and 8 and note 12.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "core/text.h"
#include "data/file_access.h"
#include "data/record_file.h"
#include "data/records.h"
#include "editions/substitutes_edition.h"
#include "report/printer_profile.h"
#include "report/tax_statement.h"
#include "report/unit_statement.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll {
namespace {

using namespace literals;
using payroll::testing::CrlfLines;
using payroll::testing::InDirectory;
using payroll::testing::NamesIn;
using payroll::testing::ReadAll;
using payroll::testing::TempDir;

const std::filesystem::path kFixture = "fixtures/substitutes_unit.json";
const std::filesystem::path kGolden = std::filesystem::current_path() / "golden";
constexpr std::string_view kUnitCode = "9060201";

// The fixture's tree in a temporary directory, built before it becomes the current directory.
struct BuiltFixture {
  BuiltFixture() { fixture::BuildTree(fixture::ReadJsonFile(kFixture), dir.Path()); }
  TempDir dir;
};

// The tree with "anapl" as the current directory, as the shell leaves it for a run.
class FixtureTree : private BuiltFixture {
 public:
  void Run(const Edition& edition, StaffCategory category = StaffCategory::kTeaching) const {
    RecordFile units = RecordFile::Open("sxoleia.dat", UnitEntry::kSize);
    UnitEntry unit;
    units.Read(unit);
    units.Close();
    ComputePool pool(2);
    const std::unique_ptr<const PeriodRules> rules =
        edition.payComputation.RulesFor({11, 2013}, category);
    TaxStatement statement({edition, unit, *rules, {}, {}, pool},
                           BuildProfile(kDefaultPrinterType));
    WriteStatement(statement, OpenMonthData(DataDirectory(), unit.FileCode(), edition.recordSize));
  }

  std::string PrintFile() const {
    return ReadAll(std::filesystem::path("PRINTS") / (std::string(kUnitCode) + ".for"));
  }

 private:
  InDirectory in_{dir / "anapl"};
};

struct GoldenCase {
  const char* name;
  const Edition* edition;
  const char* golden;
};

class GoldenStatementTest : public ::testing::TestWithParam<GoldenCase> {};

// With PAYROLL_UPDATE_GOLDEN set the print files are written into golden/ instead, to be checked
// by hand before they are committed.
TEST_P(GoldenStatementTest, PrintFileByteForByte) {
  const GoldenCase& c = GetParam();
  FixtureTree tree;
  tree.Run(*c.edition);
  const std::string printed = tree.PrintFile();
  if (std::getenv("PAYROLL_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(kGolden / c.golden, std::ios::binary) << printed;
    GTEST_SKIP() << "wrote " << kGolden / c.golden;
  }
  EXPECT_EQ(printed, ReadAll(kGolden / c.golden));
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, GoldenStatementTest,
    ::testing::Values(GoldenCase{"Substitutes", &kSubstitutesEdition, "substitutes.for"},
                      GoldenCase{"SubstitutesFb", &kSubstitutesFbEdition, "substitutes_fb.for"}),
    ::payroll::test::CaseName{});

// The two golden files differ in the ends of the two column-heading lines that name column
// 12, in column 12 of every employee line and in note 12, and nowhere else.
TEST(GoldenEditionsTest, DifferOnlyInColumnTwelve) {
  const std::vector<std::string> plain = CrlfLines(ReadAll(kGolden / "substitutes.for"));
  const std::vector<std::string> fb = CrlfLines(ReadAll(kGolden / "substitutes_fb.for"));
  ASSERT_EQ(plain.size(), fb.size());
  std::vector<std::size_t> differing;
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (plain[i] != fb[i]) differing.push_back(i);
  // Lines 0-8 are the heading block (6 and 7 the column headings that name column 12), 9-12
  // the four employees, 13 the empty line and 14-27 the notes (note 12 is line 25).
  EXPECT_EQ(differing, (std::vector<std::size_t>{6, 7, 9, 10, 11, 12, 25}));

  constexpr std::size_t kHeadingStart = 47;  // the second string of a column-heading line
  for (const std::size_t line : {6, 7})
    EXPECT_EQ(plain[line].substr(0, kHeadingStart), fb[line].substr(0, kHeadingStart));
  constexpr std::size_t kColumn12 = 82;  // where column 12 starts in an employee line
  for (const std::size_t line : {9, 10, 11, 12}) {
    EXPECT_EQ(plain[line].size(), 87u);
    EXPECT_EQ(fb[line].size(), 91u);
    EXPECT_EQ(plain[line].substr(0, kColumn12), fb[line].substr(0, kColumn12));
    EXPECT_EQ(TrimLeft(plain[line].substr(kColumn12)), TrimLeft(fb[line].substr(kColumn12)));
  }
  EXPECT_EQ(
      plain[25],
      "Τέλος η στήλη 12 δείχνει τον αριθμό παιδιών που υπάρχουν στη μισθ. κατάσταση (σε ευρώ)"_cp);
  EXPECT_EQ(fb[25],
            "Τέλος η στήλη 12 δείχνει τα Οικ. βάρη που υπάρχουν στη μισθ. κατάσταση (σε ευρώ)"_cp);
}

struct CompanionCase {
  const char* name;
  StaffCategory category;
  const char* fileName;  // UTF-8, as on the host
};

class CompanionFileTest : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(CompanionFileTest, CreatedEmptyInXml) {
  const CompanionCase& c = GetParam();
  FixtureTree tree;
  tree.Run(kSubstitutesEdition, c.category);
  EXPECT_EQ(NamesIn("../xml"), std::vector<std::string>{c.fileName});
  EXPECT_EQ(ReadAll(std::filesystem::path("../xml") / c.fileName), "");
}

INSTANTIATE_TEST_SUITE_P(Categories, CompanionFileTest,
                         ::testing::Values(CompanionCase{"Teaching", StaffCategory::kTeaching,
                                                         "9060201 ΣΥΝΟΛΑ 2013 ΙΚΑ.xml"},
                                           CompanionCase{"Administrative",
                                                         StaffCategory::kAdministrative,
                                                         "9060201 ΣΥΝΟΛΑ 2013 ΙΚΑ  Διοικ.xml"}),
                         ::payroll::test::CaseName{});

}  // namespace
}  // namespace payroll
