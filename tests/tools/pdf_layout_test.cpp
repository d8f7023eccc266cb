/*
 * Checks how printed pages become A4 sheets. Half of the tests give column counts to LayOutSheets
 * and ChooseLayout and compare font size, margins and lines per sheet with worked values in
 * points. The others pass lists of lines to SplitIntoSheets, which cuts each page into numbered
 * sheets and can repeat its heading block on them. The parameterised suites take their inputs from
 * the tables that follow them.
 */
#include "tools/payroll_print/pdf_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/table_test.h"
#include "tests/tools/statement_fixture.h"
#include "tools/payroll_print/page_headings.h"

namespace payroll {
namespace {

// DejaVu Sans Mono advances 0.602 em per character.
constexpr double kAdvance = 0.602;

constexpr double kTenMillimetres = 10 * 72 / 25.4;

// 95 columns of 0.602 em are 57.19 em, or 571.9 points at size 10, inside the 785.2 points between
// the side margins. Below the 42 lines come a blank row and the page number, so 44 rows share
// 538.6 points of height.
TEST(PdfLayoutTest, StatementFitsA4AcrossAtTenPoint) {
  const SheetLayout layout = LayOutSheets(Orientation::kLandscape, 95, kAdvance);
  EXPECT_NEAR(layout.width, 841.89, 0.01);
  EXPECT_NEAR(layout.height, 595.28, 0.01);
  EXPECT_DOUBLE_EQ(layout.fontSize, 10);
  EXPECT_EQ(layout.linesPerSheet, 42u);
}

// The width between the margins would allow 538.6 / 57.19 = 9.4 point, yet 8.5 is expected:
// upright sheets have a lower maximum than the 10 point of landscape ones.
TEST(PdfLayoutTest, UprightSheetsUseTheSmallerFontAndHoldMoreLines) {
  const SheetLayout layout = LayOutSheets(Orientation::kPortrait, 95, kAdvance);
  EXPECT_NEAR(layout.width, 595.28, 0.01);
  EXPECT_DOUBLE_EQ(layout.fontSize, 8.5);
  EXPECT_EQ(layout.linesPerSheet, 74u);
}

// 120 columns are 72.24 em, so upright the font drops to about 7.46 point and the line fills the
// space between the margins. 100000 columns stop at the minimum of 4 although they overrun the
// sheet, and a width of 0 gets the maximum.
TEST(PdfLayoutTest, WideLinesShrinkTheFontToFitDownToFourPoint) {
  const SheetLayout wide = LayOutSheets(Orientation::kPortrait, 120, kAdvance);
  EXPECT_NEAR(120 * kAdvance * wide.fontSize, wide.width - 2 * kTenMillimetres, 1e-9);
  EXPECT_DOUBLE_EQ(LayOutSheets(Orientation::kLandscape, 100000, kAdvance).fontSize, 4);
  EXPECT_DOUBLE_EQ(LayOutSheets(Orientation::kLandscape, 0, kAdvance).fontSize, 10);
}

struct GeometryCase {
  Orientation orientation;
  std::size_t widestLine;
};

class SheetGeometryTest : public testing::TestWithParam<GeometryCase> {};

// The widest line and the block from the first line's top to the page number's foot stand in
// the middle of the sheet, 10 mm or more from every edge.
TEST_P(SheetGeometryTest, BlockCentredWithinTenMillimetreMarginsPageNumberInside) {
  const SheetLayout layout = LayOutSheets(GetParam().orientation, GetParam().widestLine, kAdvance);
  const double right =
      layout.left + static_cast<double>(GetParam().widestLine) * kAdvance * layout.fontSize;
  const double bottom = layout.NumberLineTop() + layout.lineHeight;
  // At 120 columns upright the left margin is 10 mm exactly, so rounding could put it a hair below
  // without the slack.
  EXPECT_GE(layout.left, kTenMillimetres - 1e-9);
  EXPECT_NEAR(layout.left, layout.width - right, 1e-9);
  EXPECT_GE(layout.top, kTenMillimetres);
  EXPECT_NEAR(layout.top, layout.height - bottom, 1e-9);
  // One blank row separates the last text line from the page number, hence linesPerSheet + 1.
  EXPECT_NEAR(layout.NumberLineTop(),
              layout.top + static_cast<double>(layout.linesPerSheet + 1) * layout.lineHeight, 1e-9);
  // No room for another line.
  EXPECT_LT(layout.height - bottom - layout.top, 2 * kTenMillimetres + layout.lineHeight);
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetGeometryTest,
                         testing::Values(GeometryCase{Orientation::kLandscape, 95},
                                         GeometryCase{Orientation::kPortrait, 95},
                                         GeometryCase{Orientation::kPortrait, 120},
                                         GeometryCase{Orientation::kLandscape, 40}));

TEST(PdfLayoutTest, ChosenOrientationHoldsMoreLinesInALegibleFont) {
  const SheetLayout statement = ChooseLayout(95, kAdvance);
  EXPECT_EQ(statement.orientation, Orientation::kPortrait);
  EXPECT_EQ(statement.linesPerSheet, 74u);
  // Upright, 120 columns would need 7.5 point.
  EXPECT_EQ(ChooseLayout(120, kAdvance).orientation, Orientation::kLandscape);
  // 120 columns at 10 point take 722.4 of the 785.2 points. At 300 columns landscape still reaches
  // about 4.35 point, while portrait is held at 4.
  EXPECT_DOUBLE_EQ(ChooseLayout(120, kAdvance).fontSize, 10);
  // Legible neither way: the larger font.
  EXPECT_EQ(ChooseLayout(300, kAdvance).orientation, Orientation::kLandscape);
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

std::vector<PrintPage> LinesOf(const std::vector<Sheet>& sheets) {
  std::vector<PrintPage> lines;
  lines.reserve(sheets.size());
  for (const Sheet& sheet : sheets) lines.push_back(sheet.lines);
  return lines;
}

TEST(PdfLayoutTest, LongPagesContinueOnNumberedSheets) {
  // Seven lines at three a sheet give 3 + 3 + 1. Numbers and counts restart with each page, so the
  // second page is sheet 1 of 1.
  const std::vector<Sheet> sheets = SplitIntoSheets({Numbered(7), Numbered(3)}, 3);
  EXPECT_EQ(sheets, (std::vector<Sheet>{{{"1", "2", "3"}, 1, 3},
                                        {{"4", "5", "6"}, 2, 3},
                                        {{"7"}, 3, 3},
                                        {{"1", "2", "3"}, 1, 1}}));
  EXPECT_EQ(SheetNumberText(sheets[1]), "Σελίδα 2 από 3");
}

TEST(PdfLayoutTest, BlankLinesAtAPageEndMakeNoSheet) {
  PrintPage page = Numbered(6);
  // These three lines would bring the page to nine and fill a third sheet if lines of spaces or
  // tabs counted as text.
  page.insert(page.end(), {"", "   ", "\t"});
  EXPECT_EQ(LinesOf(SplitIntoSheets({page}, 3)),
            (std::vector<PrintPage>{{"1", "2", "3"}, {"4", "5", "6"}}));
}

TEST(PdfLayoutTest, AnEmptyPageIsOneUnnumberedBlankSheet) {
  EXPECT_EQ(SplitIntoSheets({{}, Numbered(1), {"", " "}}, 3),
            (std::vector<Sheet>{{}, {{"1"}, 1, 1}, {}}));
  EXPECT_TRUE(SplitIntoSheets({}, 3).empty());
  // A sheet size of 0 acts as one line per sheet, so two lines make two sheets.
  EXPECT_EQ(SplitIntoSheets({Numbered(2)}, 0).size(), 2u);
}

// The statement of the fixture with 22 employees: its heading block is lines 1 to 8 (line 0 is
// blank), 46 lines with text in all; the first sheet takes 18, the others 8 headings and 10.
TEST(PdfLayoutTest, StatementHeadingsOpenEveryFurtherSheet) {
  PrintPage page = testing_fixture::StatementLines();
  page.insert(page.begin() + 10, 20, page[9]);
  const PrintPage headings(page.begin() + 1, page.begin() + 9);
  ASSERT_EQ(HeadingLines(page), headings);
  const std::vector<Sheet> sheets = SplitIntoSheets({page}, 18);
  ASSERT_EQ(sheets.size(), 4u);
  // body takes the first sheet whole and the others without their headings. It must equal the page
  // again, which shows that no line is lost or doubled at a sheet break.
  PrintPage body(sheets[0].lines);
  for (std::size_t i = 1; i < sheets.size(); ++i) {
    const PrintPage& lines = sheets[i].lines;
    // This has to stop the test, because the iterators at + 8 would run past the end of a shorter
    // sheet.
    ASSERT_GT(lines.size(), headings.size());
    EXPECT_EQ(PrintPage(lines.begin(), lines.begin() + 8), headings) << "sheet " << i + 1;
    body.insert(body.end(), lines.begin() + 8, lines.end());
    EXPECT_EQ(sheets[i].number, i + 1);
    EXPECT_EQ(sheets[i].count, 4u);
  }
  EXPECT_EQ(body, PrintPage(page.begin(), page.end() - 1));  // all but the blank pitch line
}

TEST(PdfLayoutTest, HeadingsTallerThanHalfASheetAreNotRepeated) {
  // At 18 lines the headings are still repeated, at 17 no longer. The 26 lines before the blank
  // last one split into 17 and 9. Repeated headings would also give two sheets (8 + 9 = 17), so it
  // is the first line of the second sheet that tells the two outcomes apart.
  const std::vector<Sheet> sheets = SplitIntoSheets({testing_fixture::StatementLines()}, 17);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[1].lines.front(), testing_fixture::StatementLines()[17]);
}

// end is the index just past the rule, or 0 when the page has no heading block.
struct HeadingCase {
  const char* name;
  PrintPage page;
  std::size_t end;
};

void PrintTo(const HeadingCase& c, std::ostream* os) {
  *os << c.name;
}

class HeadingBlockTest : public testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingBlockTest, EndsAtTheRuleAfterTheTitle) {
  EXPECT_EQ(HeadingBlockEnd(GetParam().page), GetParam().end);
}

const std::string kTitle = "   ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012";
const std::string kRule = testing_fixture::DoubleRule();

INSTANTIATE_TEST_SUITE_P(
    Pages, HeadingBlockTest,
    testing::Values(HeadingCase{"TitleThenRule", {"", "unit", kTitle, "(1)", kRule, "1"}, 5},
                    HeadingCase{"RuleWithoutTitle", {"list", kRule, "1"}, 0},
                    HeadingCase{"RuleBeforeTitle", {kRule, kTitle, "1"}, 0},
                    HeadingCase{"ShortRuleIsNoRule", {kTitle, "══════", "1"}, 0},
                    HeadingCase{"RuleWithTextIsNoRule", {kTitle, kRule + " x", "1"}, 0},
                    HeadingCase{"RuleTooFarDown",
                                [] {
                                  PrintPage page{kTitle};
                                  page.resize(20);
                                  page.push_back(kRule);
                                  return page;
                                }(),
                                0},
                    HeadingCase{"NoEmployees", testing_fixture::NotesLines(), 0}),
    ::payroll::test::CaseName{});

}  // namespace
}  // namespace payroll
