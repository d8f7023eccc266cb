/*
 * Turns the bytes of a print file into pages of UTF-8 lines and back into plain text.
 * ReadPrintPages removes the printer's control strings, converts, then cuts at form feeds and line
 * ends; PagesAsText joins the result again. ColumnCount and ExpandTabs measure and align lines by
 * character, not by byte.
 */
#include "tools/payroll_print/print_pages.h"

#include <algorithm>

#include "core/cp737.h"
#include "tools/payroll_print/control_strings.h"

namespace payroll {
namespace {

constexpr std::size_t kTabWidth = 8;
constexpr std::size_t kSeparatorWidth = 95;

bool IsBlankPage(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Carriage returns are dropped wherever they stand. A last line without a line end is kept, while
// a final line end adds no empty line.
PrintPage SplitLines(std::string_view text) {
  PrintPage lines;
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(std::move(line));
      // A moved-from string has no defined content, so it is emptied before reuse.
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

bool IsContinuationByte(char c) {
  // Bytes of the form 10xxxxxx continue a character. Σ is CE A3, and A3 matches, so it counts as
  // one column.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::vector<PrintPage> ReadPrintPages(std::string_view printFile) {
  const std::string text = cp737::ToUtf8(StripControlStrings(printFile));
  std::vector<PrintPage> pages;
  // A view into text, which therefore has to live as long as the loop.
  std::string_view rest = text;
  for (std::size_t feed; (feed = rest.find('\f')) != std::string_view::npos;) {
    pages.push_back(SplitLines(rest.substr(0, feed)));
    rest.remove_prefix(feed + 1);
  }
  // A page closed by a form feed is kept even when blank, but blank text after the last one is not
  // a page.
  if (!IsBlankPage(rest)) pages.push_back(SplitLines(rest));
  return pages;
}

std::string PageSeparatorLine(std::size_t pageNumber) {
  const std::string label = " Σελίδα " + std::to_string(pageNumber) + " ";
  // For page 2 the label has 10 columns, so 42 dashes go before it and the loop below adds 43
  // after it, 95 in all.
  const std::size_t side = (kSeparatorWidth - ColumnCount(label)) / 2;
  std::string line;
  for (std::size_t i = 0; i < side; ++i) line += "─";
  line += label;
  while (ColumnCount(line) < kSeparatorWidth) line += "─";
  return line;
}

std::string PagesAsText(const std::vector<PrintPage>& pages, PageBreak pageBreak) {
  std::string text;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // The line stands between pages and names the one that follows; a form feed ends every page,
    // the last included.
    if (pageBreak == PageBreak::kSeparatorLine && i > 0) text += PageSeparatorLine(i + 1) + '\n';
    for (const std::string& line : pages[i]) text += line + '\n';
    if (pageBreak == PageBreak::kFormFeed) text += '\f';
  }
  return text;
}

std::size_t ColumnCount(std::string_view utf8Line) {
  return static_cast<std::size_t>(std::count_if(utf8Line.begin(), utf8Line.end(),
                                                [](char c) { return !IsContinuationByte(c); }));
}

std::string ExpandTabs(std::string_view utf8Line) {
  std::string line;
  std::size_t column = 0;
  for (const char c : utf8Line) {
    if (c == '\t') {
      // Goes to the next multiple of 8: from column 3 it adds 5 blanks, from column 8 a full 8.
      const std::size_t blanks = kTabWidth - column % kTabWidth;
      line.append(blanks, ' ');
      column += blanks;
    } else {
      line += c;
      if (!IsContinuationByte(c)) ++column;
    }
  }
  return line;
}

}  // namespace payroll
