/*
 * Works out the A4 geometry and deals the lines of each page out to sheets. WidestLine supplies
 * the column count, from which LayOutSheets fits the font and derives everything else;
 * ChooseLayout does that for both orientations and compares. SplitIntoSheets needs the
 * linesPerSheet of the chosen layout, so the layout has to come first.
 */
#include "tools/payroll_print/pdf_layout.h"

#include <algorithm>
#include <cmath>

#include "tools/payroll_print/page_headings.h"

namespace payroll {
namespace {

constexpr double kA4Short = 595.28;
constexpr double kA4Long = 841.89;
constexpr double kMargin = 10 * 72 / 25.4;  // 10 mm, inside what printers can print
constexpr double kLandscapeFontSize = 10;
constexpr double kPortraitFontSize = 8.5;
constexpr double kLegibleFontSize = 8;
constexpr double kSmallestFontSize = 4;
constexpr double kLineSpacing = 1.2;
constexpr std::size_t kNumberLines = 2;  // a blank line, then the page number

PrintPage WithoutTrailingBlankLines(const PrintPage& page) {
  auto end = page.end();
  while (end != page.begin() && (end - 1)->find_first_not_of(" \t") == std::string::npos) --end;
  return PrintPage(page.begin(), end);
}

// The sheets of one page with text, numbered.
std::vector<Sheet> SheetsOfPage(const PrintPage& page, std::size_t linesPerSheet) {
  const PrintPage headings =
      2 * HeadingBlockEnd(page) <= linesPerSheet ? HeadingLines(page) : PrintPage{};
  std::vector<Sheet> sheets;
  auto next = page.begin();
  while (next != page.end()) {
    Sheet sheet;
    // The first sheet already has the headings among its own lines.
    if (!sheets.empty()) sheet.lines = headings;
    const auto room = static_cast<std::ptrdiff_t>(linesPerSheet - sheet.lines.size());
    const auto last = page.end() - next > room ? next + room : page.end();
    sheet.lines.insert(sheet.lines.end(), next, last);
    next = last;
    sheets.push_back(std::move(sheet));
  }
  // A second pass, because the number of sheets is known only after the split. Numbering starts
  // again at 1 for each page.
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    sheets[i].number = i + 1;
    sheets[i].count = sheets.size();
  }
  return sheets;
}

}  // namespace

SheetLayout LayOutSheets(Orientation orientation, std::size_t widestLine, double advancePerPoint) {
  const bool landscape = orientation == Orientation::kLandscape;
  SheetLayout layout{};
  layout.orientation = orientation;
  layout.width = landscape ? kA4Long : kA4Short;
  layout.height = landscape ? kA4Short : kA4Long;
  layout.fontSize = landscape ? kLandscapeFontSize : kPortraitFontSize;
  const double columns = static_cast<double>(widestLine);
  // With no columns or no advance there is nothing to fit, and the division would be by zero; the
  // full font size stays.
  if (widestLine > 0 && advancePerPoint > 0) {
    // For 95 columns and an advance of 0.6 upright, 538.6 / 57 gives about 9.4, which is held down
    // to 8.5.
    const double fitting = (layout.width - 2 * kMargin) / (columns * advancePerPoint);
    layout.fontSize = std::clamp(fitting, kSmallestFontSize, layout.fontSize);
  }
  layout.lineHeight = layout.fontSize * kLineSpacing;
  const auto slots =
      static_cast<std::size_t>(std::floor((layout.height - 2 * kMargin) / layout.lineHeight));
  // The inner min keeps the unsigned subtraction from wrapping round. At 8.5 point upright, 785.2
  // / 10.2 gives 76 slots, so 74 lines and 2 for the number.
  layout.linesPerSheet = std::max<std::size_t>(1, slots - std::min(slots, kNumberLines));
  layout.left = (layout.width - columns * advancePerPoint * layout.fontSize) / 2;
  const double blockHeight =
      static_cast<double>(layout.linesPerSheet + kNumberLines) * layout.lineHeight;
  layout.top = (layout.height - blockHeight) / 2;
  return layout;
}

// A single legible orientation wins. For 132 columns at an advance of 0.6, upright gets 6.8 point
// and across 9.9, so across is taken. For 95 columns both are legible, and upright wins with 74
// lines against 42. Ties go upright.
SheetLayout ChooseLayout(std::size_t widestLine, double advancePerPoint) {
  const SheetLayout upright = LayOutSheets(Orientation::kPortrait, widestLine, advancePerPoint);
  const SheetLayout across = LayOutSheets(Orientation::kLandscape, widestLine, advancePerPoint);
  const bool uprightLegible = upright.fontSize >= kLegibleFontSize;
  const bool acrossLegible = across.fontSize >= kLegibleFontSize;
  if (uprightLegible != acrossLegible) return uprightLegible ? upright : across;
  if (!uprightLegible) return upright.fontSize >= across.fontSize ? upright : across;
  return upright.linesPerSheet >= across.linesPerSheet ? upright : across;
}

std::size_t WidestLine(const std::vector<PrintPage>& pages) {
  std::size_t widest = 0;
  // Tabs are expanded as they are in DrawSheet; counted as one column each, they would make the
  // font too large for the sheet.
  for (const PrintPage& page : pages)
    for (const std::string& line : page) widest = std::max(widest, ColumnCount(ExpandTabs(line)));
  return widest;
}

std::vector<Sheet> SplitIntoSheets(const std::vector<PrintPage>& pages, std::size_t linesPerSheet) {
  // With 0 lines a sheet would have no room, and SheetsOfPage would loop for ever.
  linesPerSheet = std::max<std::size_t>(1, linesPerSheet);
  std::vector<Sheet> sheets;
  for (const PrintPage& page : pages) {
    // Otherwise blank lines at the end could spill onto a further sheet with nothing but headings
    // on it.
    const PrintPage text = WithoutTrailingBlankLines(page);
    if (text.empty()) {
      sheets.emplace_back();
      continue;
    }
    for (Sheet& sheet : SheetsOfPage(text, linesPerSheet)) sheets.push_back(std::move(sheet));
  }
  return sheets;
}

std::string SheetNumberText(const Sheet& sheet) {
  return "Σελίδα " + std::to_string(sheet.number) + " από " + std::to_string(sheet.count);
}

}  // namespace payroll
