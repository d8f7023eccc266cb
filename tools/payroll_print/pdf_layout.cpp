#include "tools/payroll_print/pdf_layout.h"

#include <algorithm>
#include <cmath>

namespace payroll {
namespace {

constexpr double kA4Short = 595.28;
constexpr double kA4Long = 841.89;
constexpr double kMargin = 36;  // half an inch
constexpr double kLandscapeFontSize = 10;
constexpr double kPortraitFontSize = 8.5;
constexpr double kSmallestFontSize = 4;
constexpr double kLineSpacing = 1.2;

}  // namespace

SheetLayout LayOutSheets(Orientation orientation, std::size_t widestLine, double advancePerPoint) {
  const bool landscape = orientation == Orientation::kLandscape;
  SheetLayout layout{};
  layout.width = landscape ? kA4Long : kA4Short;
  layout.height = landscape ? kA4Short : kA4Long;
  layout.margin = kMargin;
  layout.fontSize = landscape ? kLandscapeFontSize : kPortraitFontSize;
  if (widestLine > 0 && advancePerPoint > 0) {
    const double fitting = (layout.width - 2 * kMargin) / (widestLine * advancePerPoint);
    layout.fontSize = std::clamp(fitting, kSmallestFontSize, layout.fontSize);
  }
  layout.lineHeight = layout.fontSize * kLineSpacing;
  const double usable = layout.height - 2 * kMargin;
  layout.linesPerSheet =
      std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(usable / layout.lineHeight)));
  return layout;
}

std::size_t WidestLine(const std::vector<PrintPage>& pages) {
  std::size_t widest = 0;
  for (const PrintPage& page : pages)
    for (const std::string& line : page) widest = std::max(widest, ColumnCount(ExpandTabs(line)));
  return widest;
}

std::vector<PrintPage> SplitIntoSheets(const std::vector<PrintPage>& pages,
                                       std::size_t linesPerSheet) {
  linesPerSheet = std::max<std::size_t>(1, linesPerSheet);
  std::vector<PrintPage> sheets;
  for (const PrintPage& page : pages) {
    std::size_t first = 0;
    do {
      const std::size_t last = std::min(page.size(), first + linesPerSheet);
      sheets.emplace_back(page.begin() + first, page.begin() + last);
      first = last;
    } while (first < page.size());
  }
  return sheets;
}

}  // namespace payroll
