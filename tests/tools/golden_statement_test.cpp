// The statements that the report's whole runs keep as golden print files, read back as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/statement_fixture.h"
#include "tools/payroll_print/print_pages.h"

namespace payroll {
namespace {

using testing_fixture::Centred95;
using testing_fixture::DoubleRule;
using testing_fixture::NotesLines;

std::vector<PrintPage> GoldenPages(const std::string& name) {
  // Binary mode keeps the CR LF pairs and form feeds as they are in the file.
  std::ifstream in(std::filesystem::path(PAYROLL_GOLDEN_DIR) / name, std::ios::binary);
  // A function that returns a value can't use ASSERT, so a missing file is reported here and the
  // reading goes on with no bytes.
  EXPECT_TRUE(in) << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return ReadPrintPages(bytes.str());
}

// The same unit for three printer types: the text must not tell them apart.
class GoldenStatementTest : public testing::TestWithParam<const char*> {};

TEST_P(GoldenStatementTest, ReadsAsThePlainStatement) {
  const std::vector<PrintPage> pages = GoldenPages(GetParam());
  ASSERT_EQ(pages.size(), 1u);
  const PrintPage& lines = pages[0];
  // This stops the test before the fixed indexes below could run past the end.
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "3ο Δημοτικό Άρτας");
  EXPECT_EQ(lines[2], Centred95("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2013"));
  EXPECT_EQ(lines[3], Centred95("ΓΙΑ ΤΟΥΣ ΜΗΝΕΣ ΟΚΤΩΒΡΙΟ-ΝΟΕΜΒΡΙΟ-ΔΕΚΕΜΒΡΙΟ 2013"));
  EXPECT_EQ(lines[4], "");  // the table pitch
  EXPECT_EQ(lines[8], DoubleRule());
  EXPECT_EQ(
      lines[9],
      "  1 ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟ    1720   20634   124    212   195   179   154   110    54    2");
  EXPECT_EQ(
      lines[11],
      "  3 ΧΑΤΖΗΓΕΩΡΓΙΟΥ ΚΩΝΣΤ    1720   20634   124    212   195   179   154   110    54    2");
  EXPECT_EQ(PrintPage(lines.begin() + 12, lines.end()), NotesLines());
  // Each printer type is held against the Epson file, which covers the lines not checked one by
  // one, such as 5 to 7 and 10.
  EXPECT_EQ(pages, GoldenPages("statement_epson.for"));
}

INSTANTIATE_TEST_SUITE_P(PrinterTypes, GoldenStatementTest,
                         testing::Values("statement_epson.for", "statement_hp_laser2.for",
                                         "statement_windows.for"));

TEST(GoldenStatementTest, EmptyUnitIsOnlyTheNotes) {
  // One page must still come out, made of the notes without headings or employees.
  EXPECT_EQ(GoldenPages("empty_unit.for"), std::vector<PrintPage>{NotesLines()});
}

}  // namespace
}  // namespace payroll
