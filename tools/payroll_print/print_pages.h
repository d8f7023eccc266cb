#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A print file read as pages of UTF-8 lines: printer control removed, code page 737 turned into
// UTF-8, CR LF into line ends, and every form feed ending a page.
namespace payroll {

using PrintPage = std::vector<std::string>;  // UTF-8 lines without their line ends

// The pages of a print file. A form feed ends a page, even an empty one; what follows the last
// form feed is a page only when it holds more than blanks and line ends. A lone CR is dropped.
std::vector<PrintPage> ReadPrintPages(std::string_view printFile);

// How pages are told apart in plain text.
enum class PageBreak {
  kFormFeed,       // a form feed after every page, as in the print file
  kSeparatorLine,  // a visible line before every page but the first
};

// The pages as UTF-8 text with LF line ends.
std::string PagesAsText(const std::vector<PrintPage>& pages, PageBreak pageBreak);

// The separator line that opens page `pageNumber` (counted from 1) in plain text.
std::string PageSeparatorLine(std::size_t pageNumber);

// The number of characters of a UTF-8 line, every one a column of a monospaced font.
std::size_t ColumnCount(std::string_view utf8Line);

// The line with every tab replaced by the blanks up to the next multiple of eight columns.
std::string ExpandTabs(std::string_view utf8Line);

}  // namespace payroll
