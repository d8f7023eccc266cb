/*
 * Recognises a statement's heading block by its text: the title, then the first double rule on a
 * later line. HeadingBlockEnd gives the block's end as a line count, and HeadingLines copies the
 * lines up to it. Nothing is kept between calls.
 */
#include "tools/payroll_print/page_headings.h"

#include <algorithm>
#include <string_view>

namespace payroll {
namespace {

// The statement's heading block is 9 lines; a rule further down belongs to something else.
constexpr std::size_t kHeadingSearchLines = 16;
constexpr std::size_t kShortestRule = 20;
constexpr std::string_view kDoubleLine = "═";
constexpr std::string_view kTitle = "ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ";

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

bool IsDoubleRule(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  const std::size_t last = line.find_last_not_of(' ');
  // A blank line has no first character, and the substr below would throw on npos.
  if (first == std::string_view::npos) return false;
  line = line.substr(first, last + 1 - first);
  std::size_t count = 0;
  // The rule character takes several bytes in UTF-8, so the line is consumed and counted by whole
  // characters.
  for (; line.starts_with(kDoubleLine); ++count) line.remove_prefix(kDoubleLine.size());
  return line.empty() && count >= kShortestRule;
}

}  // namespace

std::size_t HeadingBlockEnd(const PrintPage& page) {
  bool titled = false;
  const std::size_t searched = std::min(page.size(), kHeadingSearchLines);
  for (std::size_t i = 0; i < searched; ++i) {
    // Tested before titled is updated, so a rule above the title is passed over. Title at index 2
    // and rule at index 8 give 9.
    if (titled && IsDoubleRule(page[i])) return i + 1;
    titled = titled || page[i].find(kTitle) != std::string::npos;
  }
  return 0;
}

PrintPage HeadingLines(const PrintPage& page) {
  const auto end = page.begin() + static_cast<std::ptrdiff_t>(HeadingBlockEnd(page));
  const auto first =
      std::find_if_not(page.begin(), end, [](const std::string& line) { return IsBlank(line); });
  return PrintPage(first, end);
}

}  // namespace payroll
