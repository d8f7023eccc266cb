/*
 * Compares the scale from BuildUnifiedScale with a table of whole amounts, and checks the
 * functions that turn a branch code and a grade letter into its indexes. A lookup by category,
 * grade and step does not fail: a place without an amount and an index outside the table both read
 * as zero. Unknown letters do fail, with a StopProgram whose code differs for branches and grades.
 */
#include "pay/unified_scale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "pay_test_support.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;

struct ScaleRow {
  int category;  // ΥΕ, ΔΕ, ΤΕ, ΠΕ
  int grade;     // ΣΤ, Ε, Δ, Γ, Β, Α
  // One amount for each step, starting at step 0. A short list means that the later steps are
  // zero, and an empty one that the grade has no amounts in this category.
  std::vector<int> amounts;
};

class UnifiedScaleRow : public ::testing::TestWithParam<ScaleRow> {
 protected:
  static const UnifiedScale& Scale() {
    // Built on first use and then shared by all the rows, which only read it.
    static const UnifiedScale scale = BuildUnifiedScale();
    return scale;
  }
};

TEST_P(UnifiedScaleRow, EveryStepAsPublished) {
  const ScaleRow& row = GetParam();
  // Goes through all the steps and not just the listed ones, so a stray amount after the end of a
  // row is caught. ΥΕ in grade Ε has six amounts, so steps 6 and up must be zero.
  for (int step = 0; step < kStepCount; ++step) {
    const int expected = step < static_cast<int>(row.amounts.size()) ? row.amounts[step] : 0;
    EXPECT_EQ(Scale().At(row.category, row.grade, step), Real48::FromInt(expected))
        << "step " << step;
  }
}

// Four categories by six grades, each pair once, including the pairs without amounts. Row 3, 4 at
// step 3 holds 2023, the basic salary that the earnings tests start from.
INSTANTIATE_TEST_SUITE_P(
    AllRows, UnifiedScaleRow,
    ::testing::Values(
        ScaleRow{0, 0, {780}}, ScaleRow{0, 1, {858, 875, 893, 911, 929, 948}},
        ScaleRow{0, 2, {987, 1007, 1027, 1048, 1069, 1090, 1112}},
        ScaleRow{0, 3, {1135, 1158, 1181, 1205, 1229, 1254, 1279, 1305, 1331}}, ScaleRow{0, 4, {}},
        ScaleRow{0, 5, {}}, ScaleRow{1, 0, {858}}, ScaleRow{1, 1, {944, 963, 982, 1002}},
        ScaleRow{1, 2, {1086, 1108, 1130, 1153, 1176}},
        ScaleRow{1, 3, {1249, 1274, 1299, 1325, 1352, 1379}},
        ScaleRow{1, 4, {1499, 1529, 1560, 1591, 1623, 1655, 1688}}, ScaleRow{1, 5, {}},
        ScaleRow{2, 0, {1037}}, ScaleRow{2, 1, {1141, 1164, 1187}},
        ScaleRow{2, 2, {1312, 1338, 1365, 1392}}, ScaleRow{2, 3, {1509, 1539, 1570, 1601, 1633}},
        ScaleRow{2, 4, {1811, 1847, 1884, 1922, 1960, 1999, 2039, 2080, 2122}},
        ScaleRow{2, 5, {1992, 2032, 2073, 2114, 2156, 2199, 2243}}, ScaleRow{3, 0, {1092}},
        ScaleRow{3, 1, {1201, 1225, 1250}}, ScaleRow{3, 2, {1381, 1409, 1437, 1466}},
        ScaleRow{3, 3, {1588, 1620, 1652, 1685, 1719}},
        ScaleRow{3, 4, {1906, 1944, 1983, 2023, 2063, 2104, 2146, 2189, 2233}},
        ScaleRow{3, 5, {2097, 2139, 2182, 2226, 2271, 2316, 2362, 2409}}));

TEST(UnifiedScale, IndexesOutsideTheTableGiveZero) {
  const UnifiedScale scale = BuildUnifiedScale();
  // Row 3, 4 ends with step 8. Step 9 must give zero and not 2097, the first amount of the next
  // grade.
  EXPECT_TRUE(scale.At(3, 4, 9).IsZero());
  EXPECT_TRUE(scale.At(3, 4, 255).IsZero());
  EXPECT_TRUE(scale.At(3, 4, -1).IsZero());
  EXPECT_TRUE(scale.At(4, 0, 0).IsZero());
  EXPECT_TRUE(scale.At(0, 6, 0).IsZero());
}

TEST(UnifiedScale, AnEmptyScaleIsZeroEverywhere) {
  // The same place holds 2023 in the built scale.
  EXPECT_TRUE(UnifiedScale().At(3, 4, 3).IsZero());
}

struct CategoryCase {
  std::string branch;
  int category;
};

class CategoryLetters : public ::testing::TestWithParam<CategoryCase> {};

// The two letters are enough on their own, and digits or a slash after them change nothing.
TEST_P(CategoryLetters, FirstTwoLettersGiveTheCategory) {
  EXPECT_EQ(CategoryIndex(GetParam().branch), GetParam().category);
}

INSTANTIATE_TEST_SUITE_P(Known, CategoryLetters,
                         ::testing::Values(CategoryCase{"ΥΕ16"_cp, 0}, CategoryCase{"ΔΕ1"_cp, 1},
                                           CategoryCase{"ΤΕ01/5"_cp, 2}, CategoryCase{"ΠΕ70"_cp, 3},
                                           CategoryCase{"ΠΕ"_cp, 3}));

class UnknownCategory : public ::testing::TestWithParam<std::string> {};

TEST_P(UnknownCategory, StopsWithCode7) {
  try {
    CategoryIndex(GetParam());
    FAIL() << "no stop";
  } catch (const StopProgram& stop) {
    EXPECT_EQ(stop.Code(), stop_code::kBadBranch);
  }
}

// A leading blank, Latin look-alike letters, lower case, a single letter, an empty code.
INSTANTIATE_TEST_SUITE_P(Rejected, UnknownCategory,
                         ::testing::Values(" ΠΕ70"_cp, "PE70", "πε70"_cp, "Π"_cp, "", "ΑΕ70"_cp));

TEST(GradeLetters, SixGradeLettersInOrder) {
  // A grade is a single byte, so ΣΤ is given by its first letter, Σ, and has index 0. Α comes
  // last, with index 5.
  const char letters[] = {Cp737Char("Σ"), Cp737Char("Ε"), Cp737Char("Δ"),
                          Cp737Char("Γ"), Cp737Char("Β"), Cp737Char("Α")};
  for (int g = 0; g < kGradeCount; ++g) EXPECT_EQ(GradeIndex(letters[g]), g);
}

TEST(GradeLetters, AnyOtherByteStopsWithCode10) {
  // Latin A and B look like grades but are other bytes than Greek Α and Β. Τ is the second letter
  // of ΣΤ and does not name a grade by itself.
  for (const char c : {'A', 'B', ' ', '\0', Cp737Char("Ζ"), Cp737Char("β"), Cp737Char("Τ")}) {
    try {
      GradeIndex(c);
      // ADD_FAILURE lets the loop go on to the remaining bytes, where FAIL would leave the test.
      // The cast to unsigned char keeps bytes above 127 from printing as negative numbers.
      ADD_FAILURE() << "no stop for byte " << static_cast<int>(static_cast<unsigned char>(c));
    } catch (const StopProgram& stop) {
      EXPECT_EQ(stop.Code(), stop_code::kBadGrade);
    }
  }
}

}  // namespace
}  // namespace payroll
