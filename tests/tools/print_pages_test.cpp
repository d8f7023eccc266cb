/*
 * Checks the way from a raw print file to pages of UTF-8 lines and back to plain text.
 * ReadPrintPages decodes code page 737, removes printer control strings and cuts at form feeds;
 * PagesAsText joins the pages again with a chosen page break. The width helpers ColumnCount and
 * ExpandTabs are checked on their own, since Greek text has more bytes than columns.
 */
#include "tools/payroll_print/print_pages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/table_test.h"
#include "tests/tools/statement_fixture.h"

namespace payroll {
namespace {

using namespace std::string_view_literals;
using testing_fixture::kPrinterTypes;
using testing_fixture::PrinterStrings;
using testing_fixture::StatementLines;
using testing_fixture::StatementPrintFile;

class StatementPagesTest : public testing::TestWithParam<PrinterStrings> {};

// StatementLines() without arguments leaves the two pitch lines empty. Equality therefore means
// that the control strings are gone but the lines they stood on remain, which keeps the line count
// of the page.
TEST_P(StatementPagesTest, ReadsBackThePlainLinesOnOnePage) {
  const std::vector<PrintPage> pages = ReadPrintPages(StatementPrintFile(GetParam()));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], StatementLines());
}

TEST_P(StatementPagesTest, TextIsTheLinesWithLineFeedsAndAFormFeed) {
  std::string expected;
  for (const std::string& line : StatementLines()) expected += line + '\n';
  expected += '\f';
  EXPECT_EQ(PagesAsText(ReadPrintPages(StatementPrintFile(GetParam())), PageBreak::kFormFeed),
            expected);
}

INSTANTIATE_TEST_SUITE_P(EveryPrinterType, StatementPagesTest, testing::ValuesIn(kPrinterTypes),
                         ::payroll::test::CaseName{});

TEST(PrintPagesTest, TwoStatementsInOneFileAreTwoPages) {
  const std::string file =
      StatementPrintFile(kPrinterTypes[0]) + StatementPrintFile(kPrinterTypes[3]);
  EXPECT_EQ(ReadPrintPages(file), (std::vector<PrintPage>{StatementLines(), StatementLines()}));
}

struct Split {
  const char* name;
  std::string_view file;
  std::vector<PrintPage> pages;
};

void PrintTo(const Split& c, std::ostream* os) {
  *os << c.name;
}

class PageSplitTest : public testing::TestWithParam<Split> {};

TEST_P(PageSplitTest, FormFeedsEndPages) {
  EXPECT_EQ(ReadPrintPages(GetParam().file), GetParam().pages);
}

// A form feed closes a page even if it is empty, while text after the last one needs none to
// become a page. In the control string case the 2 before W announces two data bytes, so the next
// two form feeds are data and only the last one ends the page.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageSplitTest,
    testing::Values(
        Split{"EmptyFile", ""sv, {}}, Split{"OnlyBlanksAndLineEnds", " \r\n\r\n"sv, {}},
        Split{"OnePage", "a\r\nb\r\n\f"sv, {{"a", "b"}}},
        Split{"EmptyLineBeforeFormFeedStays", "a\r\n\r\n\f"sv, {{"a", ""}}},
        Split{"EveryFormFeedIsAPageEvenAnEmptyOne", "\f\f"sv, {{}, {}}},
        Split{"LineEndAfterTheLastFormFeedIsNoPage", "a\r\n\f\r\n"sv, {{"a"}}},
        Split{"TextAfterTheLastFormFeedIsAPage", "a\r\n\fb"sv, {{"a"}, {"b"}}},
        Split{"FormFeedInsideALine", "a\fb\r\n"sv, {{"a"}, {"b"}}},
        Split{"LoneCarriageReturnDropped", "a\rb\r\n"sv, {{"ab"}}},
        Split{"LineFeedAloneEndsALine", "a\nb"sv, {{"a", "b"}}},
        Split{"ControlStringWithFormFeedInsideItsData", "a\x1B*b2W\x0C\x0C\r\n\f"sv, {{"a"}}},
        Split{"CodePageBytesBecomeUtf8", "\x80\xE1\xCD\xB3\r\n"sv, {{"Αά═│"}}}),
    ::payroll::test::CaseName{});

TEST(PrintPagesTest, SeparatorLinesStandBetweenPagesInsteadOfFormFeeds) {
  // A separator names the page that follows it, so none stands before page 1. The empty page 2
  // adds no line, and separators 2 and 3 come directly after each other.
  const std::vector<PrintPage> pages = {{"a"}, {}, {"c"}};
  EXPECT_EQ(PagesAsText(pages, PageBreak::kSeparatorLine),
            "a\n" + PageSeparatorLine(2) + "\n" + PageSeparatorLine(3) + "\nc\n");
}

TEST(PrintPagesTest, SeparatorLineIsAsWideAsTheRuleAndNamesThePage) {
  const std::string line = PageSeparatorLine(12);
  EXPECT_EQ(ColumnCount(line), 95u);
  EXPECT_THAT(line, testing::HasSubstr("─ Σελίδα 12 ─"));
}

TEST(PrintPagesTest, ColumnsCountCharactersNotBytes) {
  // Five letters, the rule sign, the digit and two spaces make 9 columns, but 16 bytes in UTF-8.
  EXPECT_EQ(ColumnCount("ΦΟΡΟΣ ═ 1"), 9u);
  EXPECT_EQ(ColumnCount(""), 0u);
}

TEST(PrintPagesTest, TabsGoToTheNextMultipleOfEightColumns) {
  EXPECT_EQ(ExpandTabs("\tΑ"), "        Α");
  // Three Greek letters end at column 3, so the tab adds five spaces; counting their six bytes
  // would add two. Text that already ends on a multiple of eight gets a full eight.
  EXPECT_EQ(ExpandTabs("ΑΒΓ\tx"), "ΑΒΓ     x");
  EXPECT_EQ(ExpandTabs("12345678\tx"), "12345678        x");
}

}  // namespace
}  // namespace payroll
