#pragma once

#include <cstddef>
#include <vector>

#include "tools/payroll_print/print_pages.h"

// Where the lines of a print file go on A4 sheets. Lengths are PostScript points.
namespace payroll {

enum class Orientation { kLandscape, kPortrait };

struct SheetLayout {
  double width;
  double height;
  double margin;
  double fontSize;
  double lineHeight;
  std::size_t linesPerSheet;
};

// The layout for lines of up to `widestLine` columns in a monospaced font whose characters
// advance `advancePerPoint` points per point of font size. The font is 10 point across the
// sheet and 8.5 point upright, smaller (down to 4 point) when the widest line needs it.
SheetLayout LayOutSheets(Orientation orientation, std::size_t widestLine, double advancePerPoint);

// The widest line of all pages, in columns, tabs expanded.
std::size_t WidestLine(const std::vector<PrintPage>& pages);

// Every page on as many sheets as its lines need, and at least one sheet, even for an empty
// page; no sheet at all for no pages.
std::vector<PrintPage> SplitIntoSheets(const std::vector<PrintPage>& pages,
                                       std::size_t linesPerSheet);

}  // namespace payroll
