#include "report/statement_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "core/errors.h"
#include "core/text.h"
#include "editions/schools_edition.h"

namespace payroll {
namespace {

using namespace literals;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(kLineEnd, start)) != std::string::npos;
       start = end + kLineEnd.size())
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

struct AmountCase {
  Real48 amount;
  int width;
  std::string_view text;
};

class FormatAmountTest : public testing::TestWithParam<AmountCase> {};

TEST_P(FormatAmountTest, WholeEurosRightAligned) {
  EXPECT_EQ(FormatAmount(GetParam().amount, GetParam().width), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatAmountTest,
    testing::Values(AmountCase{1596_r, 7, "   1596"}, AmountCase{0_r, 6, "     0"},
                    // Halves away from zero, both ways.
                    AmountCase{123.5_r, 6, "   124"}, AmountCase{123.49_r, 6, "   123"},
                    AmountCase{-0.5_r, 7, "     -1"}, AmountCase{-0.49_r, 7, "      0"},
                    // Seven digits fit the 8-character column; only a ninth character widens it.
                    AmountCase{1000000_r, 8, " 1000000"}, AmountCase{9999999.4_r, 8, " 9999999"},
                    AmountCase{12345678_r, 8, "12345678"}, AmountCase{-1234567_r, 8, "-1234567"},
                    AmountCase{123456789_r, 8, "123456789"},
                    AmountCase{-12345678_r, 8, "-12345678"}));

// A month file may hold any amount a real can: past 64 bits the field still widens to every
// digit instead of ending the run.
TEST(FormatAmountTest, BeyondSixtyFourBitsTheFieldStillWidens) {
  EXPECT_EQ(FormatAmount(3000000000_r, 8), "3000000000");
  EXPECT_EQ(FormatAmount(9223372036854775807.4_r, 8), "9223372036854775808");
  EXPECT_EQ(FormatAmount(18446744073709551616_r, 8), "18446744073709551616");
  EXPECT_EQ(FormatAmount(-18446744073709551616_r, 9), "-18446744073709551616");
  const Real48 largest = Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(FormatAmount(largest, 8), "170141183460314489226776631181521715200");
}

TEST(TitleLinesTest, CentredInNinetyFiveColumns) {
  const std::vector<std::string> lines = Lines(TitleLines("2012"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            std::string(31, ' ') + "ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012"_cp + std::string(32, ' '));
  // 47 characters leave 48 blanks: 24 on each side.
  EXPECT_EQ(lines[1], std::string(24, ' ') + "ΓΙΑ ΤΟΥΣ ΜΗΝΕΣ ΟΚΤΩΒΡΙΟ-ΝΟΕΜΒΡΙΟ-ΔΕΚΕΜΒΡΙΟ 2012"_cp +
                          std::string(24, ' '));
}

const ChildrenColumn& SchoolsColumn() {
  return kSchoolsEdition.childrenColumn;
}

ChildrenColumn SampleColumn() {
  return {5, "top"_cpv, "bottom"_cpv, "note"_cpv, "title"_cpv};
}

TEST(ColumnHeadingsTest, PitchHeadingsAndRule) {
  const std::vector<std::string> lines = Lines(ColumnHeadings("\x1BM", SchoolsColumn()));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "\x1BM");
  EXPECT_EQ(lines[1],
            "(1)        (2)              (3)    (4)    (5)    (6)    (7)   (8)  (9)  (10)  (11)  "
            "  (12)  ");
  EXPECT_EQ(lines[2],
            "      ΟΝΟΜΑΤΕΠΩΝΥΜΟ       ΚΑΘΑΡΑ ΣΥΝΟΛΟ  ΦΟΡΟΣ "
            " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΑΡΙΘΜ"_cp);
  EXPECT_EQ(lines[3],
            "      ΕΚΠΑΙΔΕΥΤΙΚΟΥ        ΜΗΝΑ   ΕΤΟΥΣ ΧΘΕΣΙΝ "
            " ΠΑΙΔ.  ΠΑΙΔΙ ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔΙΩΝ"_cp);
  EXPECT_EQ(lines[4], std::string(95, '\xCD'));
  EXPECT_EQ(lines[1].size(), 92u);
  EXPECT_EQ(lines[2].size(), 90u);
  EXPECT_EQ(lines[3].size(), 92u);
}

TEST(ColumnHeadingsTest, EmptyPitchLeavesAnEmptyLineAndTheEditionSuppliesColumnTwelve) {
  const std::vector<std::string> lines = Lines(ColumnHeadings("", SampleColumn()));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "");
  EXPECT_TRUE(lines[2].ends_with("ΦΟΡΟΣ top"_cp));
  EXPECT_TRUE(lines[3].ends_with("ΧΘΕΣΙΝ bottom"_cp));
}

// An amount's field as it was composed of strings: rounded by RoundInt, its digits written by
// std::to_chars below 2^63 and by ToFixed(0) beyond, blanks before them.
std::string ReferenceAmount(Real48 amount, int width) {
  const Real48 rounded = RoundInt(amount);
  std::string digits;
  if (rounded.Abs() < 9223372036854775808_r) {
    std::array<char, 24> buffer{};
    char* const end = std::to_chars(buffer.begin(), buffer.end(), rounded.Trunc()).ptr;
    digits.assign(buffer.data(), end);
  } else {
    digits = rounded.ToFixed(0);
  }
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))),
                     ' ') +
         digits;
}

std::string ReferenceLine(const EmployeeLine& line, int childrenWidth) {
  const StatementFigures& f = line.figures;
  std::string text = ReferenceAmount(Real48::FromInt(line.lineNumber), 3) + " " +
                     Align(line.name, 19, 'L') + " " + ReferenceAmount(f.columns.MonthlyBase(), 7) +
                     ReferenceAmount(f.columns.AnnualBase(), 8) +
                     ReferenceAmount(f.taxWithheld, 6) + " ";
  for (int k = 0; k < kChildClasses; ++k) text += ReferenceAmount(f.columns.TaxToWithhold(k), 6);
  return text + ReferenceAmount(Real48::FromInt(f.children), childrenWidth) + "\r\n";
}

// Any real with the exponent byte given and random significand bits and sign.
Real48 RandomReal(std::mt19937_64& random, int exponent) {
  Real48::Bytes bytes{static_cast<std::uint8_t>(exponent)};
  for (int i = 1; i < 6; ++i) bytes[i] = static_cast<std::uint8_t>(random());
  return Real48::FromBytes(bytes);
}

// Mostly amounts of euros and cents, some of them reals of any size.
Real48 RandomAmount(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0:
      return RandomReal(random, static_cast<int>(random() % 256));
    case 1:
      return RandomReal(random, 100 + static_cast<int>(random() % 70));
    default:
      return Real48::FromInt(static_cast<std::int64_t>(random() % 2000000) - 100000) / 100_r;
  }
}

TEST(FormatAmountTest, AsComposedOfStringsForAnyReal) {
  std::mt19937_64 random(737);
  for (int i = 0; i < 50000; ++i) {
    const Real48 amount = RandomAmount(random);
    const int width = std::array{0, 3, 6, 7, 8, 9, 130, 300}[random() % 8];
    ASSERT_EQ(FormatAmount(amount, width), ReferenceAmount(amount, width))
        << amount << " in " << width;
  }
}

// The line put together on the stack must be byte for byte the line composed of strings, for
// any name, figures, children byte and width of the last column.
TEST(EmployeeLineTest, AsComposedOfStrings) {
  std::mt19937_64 random(95);
  for (int i = 0; i < 20000; ++i) {
    std::string name(random() % 47, ' ');
    for (char& c : name)
      if (random() % 4 != 0) c = static_cast<char>(random());
    std::optional<TaxColumns> columns;
    try {
      columns.emplace(RandomAmount(random));
    } catch (const RunError&) {
      continue;  // a base whose tax overflows has no line
    }
    ChildrenColumn column = SampleColumn();
    column.width = std::array{0, 5, 9, 200}[random() % 4];
    const EmployeeLine line{static_cast<std::uint16_t>(random()),
                            name,
                            {*columns, RandomAmount(random), static_cast<std::uint8_t>(random())}};
    ASSERT_EQ(EmployeeLineText(line, column), ReferenceLine(line, column.width)) << i;
  }
}

TEST(EmployeeLineTest, TwelveColumnsOfTheWorkedEmployee) {
  // Net 1596.00 and tax 123.54 make a month of 1719.54 and a year of 20634.48. On the scale,
  // 4634.48 lies above 16000 at 25% (1158.62), over 1420.00 / 1220.00 / 1020.00 / 720.00 / 180.00
  // for 0-4 children; for 5 children 2634.48 above 18000 at 25% (658.62). Less 1.5% and a
  // twelfth: 211.66, 195.25, 178.83, 154.20, 109.88 and 54.06.
  const TaxColumns columns(1719.54_r);
  const std::string name = "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"_cp;  // 20 characters: cut to 19
  const std::string line = EmployeeLineText({7, name, {columns, 123.54_r, 2}}, SchoolsColumn());
  EXPECT_EQ(line, "  7 " + "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟ"_cp +
                      "    1720   20634   124    212   195   179   154   110    54    2\r\n");
  EXPECT_EQ(line.size(), 87u + kLineEnd.size());
}

TEST(EmployeeLineTest, ShortNamePaddedAndWideColumnTwelve) {
  ChildrenColumn wide = SampleColumn();
  wide.width = 9;
  const std::string line = EmployeeLineText({12, "ΝΙΚΑ Α"_cp, {TaxColumns(0_r), 0_r, 2}}, wide);
  EXPECT_EQ(line, " 12 " + "ΝΙΚΑ Α"_cp + std::string(13, ' ') +
                      "       0       0     0      0     0     0     0     0     0        2\r\n");
  EXPECT_EQ(line.size(), 91u + kLineEnd.size());
}

TEST(EmployeeLineTest, AMillionAYearKeepsTheLineWidth) {
  const TaxColumns columns(83333.34_r);  // 1000000.08 a year
  const std::string line = EmployeeLineText({1, "Α"_cp, {columns, 0_r, 0}}, SchoolsColumn());
  EXPECT_EQ(line.substr(24, 15), "  83333 1000000");
  EXPECT_EQ(line.size(), 87u + kLineEnd.size());
}

TEST(EmployeeLineTest, NineDigitsAYearWidenTheLine) {
  // 100000008 a year widens column 4 by one; its monthly tax of 3692718 widens each of the six
  // tax columns by one.
  const TaxColumns columns(8333334_r);
  const std::string line = EmployeeLineText({1, "Α"_cp, {columns, 0_r, 0}}, SchoolsColumn());
  EXPECT_EQ(line.substr(24, 16), "8333334100000008");
  EXPECT_EQ(line.size(), 87u + 7u + kLineEnd.size());
}

TEST(NotesTextTest, FourteenNotesBetweenAnEmptyLineAndTheNormalPitch) {
  const std::vector<std::string> lines = Lines(NotesText(SchoolsColumn(), "\x1BP"));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1],
            "Στη στήλη 3 έχουμε το καθαρό ποσό του μήνα (μετά την αφαίρεση του φόρου και των "
            "δανείων)"_cp);
  EXPECT_EQ(lines[4], "Στις στήλες 6 μέχρι 11 υπάρχει ο μηνιαίος φόρος που πρέπει βάλετε "_cp);
  EXPECT_EQ(lines[6], "        Στη στήλη 6 άν δεν έχει καθόλου παιδιά"_cp);
  EXPECT_EQ(lines[11], "        Στη στήλη 11 άν έχει 5 παιδιά"_cp);
  EXPECT_EQ(lines[12],
            "Τέλος η στήλη 12 δείχνει τον αριθμό παιδιών που υπάρχουν στη μισθ. κατάσταση (σε "
            "ευρώ)"_cp);
  EXPECT_EQ(lines[14], "Από τα ποσά αυτά έχει αφαιρεθεί και το 1,5%"_cp);
  EXPECT_EQ(lines[15], "\x1BP");
}

TEST(NotesTextTest, TheEditionSuppliesNoteTwelve) {
  const std::vector<std::string> lines = Lines(NotesText(SampleColumn(), ""));
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[12], "note");
  EXPECT_EQ(lines[15], "");
}

}  // namespace
}  // namespace payroll
