#include "tools/payroll_print/pdf_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace payroll {
namespace {

// DejaVu Sans Mono advances 0.602 em per character.
constexpr double kAdvance = 0.602;

TEST(PdfLayoutTest, StatementFitsA4AcrossAtTenPoint) {
  const SheetLayout layout = LayOutSheets(Orientation::kLandscape, 95, kAdvance);
  EXPECT_NEAR(layout.width, 841.89, 0.01);
  EXPECT_NEAR(layout.height, 595.28, 0.01);
  EXPECT_DOUBLE_EQ(layout.fontSize, 10);
  EXPECT_EQ(layout.linesPerSheet, 43u);
  EXPECT_LE(95 * kAdvance * layout.fontSize, layout.width - 2 * layout.margin);
}

TEST(PdfLayoutTest, UprightSheetsUseTheSmallerFont) {
  const SheetLayout layout = LayOutSheets(Orientation::kPortrait, 95, kAdvance);
  EXPECT_NEAR(layout.width, 595.28, 0.01);
  EXPECT_DOUBLE_EQ(layout.fontSize, 8.5);
  EXPECT_LE(95 * kAdvance * layout.fontSize, layout.width - 2 * layout.margin);
  EXPECT_GT(layout.linesPerSheet, 43u);
}

TEST(PdfLayoutTest, WideLinesShrinkTheFontToFitDownToFourPoint) {
  const SheetLayout wide = LayOutSheets(Orientation::kPortrait, 120, kAdvance);
  EXPECT_NEAR(120 * kAdvance * wide.fontSize, wide.width - 2 * wide.margin, 1e-9);
  EXPECT_DOUBLE_EQ(LayOutSheets(Orientation::kLandscape, 100000, kAdvance).fontSize, 4);
  EXPECT_DOUBLE_EQ(LayOutSheets(Orientation::kLandscape, 0, kAdvance).fontSize, 10);
}

TEST(PdfLayoutTest, WidestLineCountsExpandedTabs) {
  EXPECT_EQ(WidestLine({{"ΑΒ", "\tx"}, {"12345"}}), 9u);
  EXPECT_EQ(WidestLine({}), 0u);
}

PrintPage Numbered(int count) {
  PrintPage page;
  for (int i = 1; i <= count; ++i) page.push_back(std::to_string(i));
  return page;
}

TEST(PdfLayoutTest, LongPagesContinueOnNewSheets) {
  const std::vector<PrintPage> sheets = SplitIntoSheets({Numbered(7), Numbered(3)}, 3);
  EXPECT_EQ(sheets,
            (std::vector<PrintPage>{{"1", "2", "3"}, {"4", "5", "6"}, {"7"}, {"1", "2", "3"}}));
}

TEST(PdfLayoutTest, EveryPageHasASheetEvenAnEmptyOne) {
  EXPECT_EQ(SplitIntoSheets({{}, Numbered(1), {}}, 3).size(), 3u);
  EXPECT_TRUE(SplitIntoSheets({}, 3).empty());
  EXPECT_EQ(SplitIntoSheets({Numbered(2)}, 0).size(), 2u);
}

}  // namespace
}  // namespace payroll
