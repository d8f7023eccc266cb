#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/payroll_print/print_pages.h"

// Where the lines of a print file go on A4 sheets. Lengths are PostScript points.
namespace payroll {

enum class Orientation { kLandscape, kPortrait };

struct SheetLayout {
  Orientation orientation;
  double width;
  double height;
  double fontSize;
  double lineHeight;
  std::size_t linesPerSheet;
  double left;  // where every line starts: the widest line is centred across the sheet
  double top;   // the top of the first line: the lines and the page number centred upright
  // The top of the line of the page number, one blank line below the last line a sheet holds.
  double NumberLineTop() const { return top + static_cast<double>(linesPerSheet + 1) * lineHeight; }
};

// The layout for lines of up to `widestLine` columns in a monospaced font whose characters
// advance `advancePerPoint` points per point of font size: margins of 10 mm or more all round,
// with the page number inside them. The font is 10 point across the sheet and 8.5 point
// upright, smaller (down to 4 point) when the widest line needs it.
SheetLayout LayOutSheets(Orientation orientation, std::size_t widestLine, double advancePerPoint);

// The orientation whose sheets hold more lines in a font of 8 point or more, or the one with the
// larger font when neither reaches 8 point. A statement's 95 columns go upright.
SheetLayout ChooseLayout(std::size_t widestLine, double advancePerPoint);

// The widest line of all pages, in columns, tabs expanded.
std::size_t WidestLine(const std::vector<PrintPage>& pages);

// One side of paper: its lines and its place among the sheets of its page of the print file.
struct Sheet {
  PrintPage lines;
  std::size_t number = 0;  // from 1; 0 on the blank sheet of an empty page, which has no number
  std::size_t count = 0;   // the sheets of the page
  friend bool operator==(const Sheet&, const Sheet&) = default;
};

// Every page on as many sheets as its lines need, blank lines at its end not counted; a
// statement's heading block (see HeadingLines) opens every further sheet of its page when it
// takes at most half a sheet. An empty page is one blank sheet; no pages are no sheets.
std::vector<Sheet> SplitIntoSheets(const std::vector<PrintPage>& pages, std::size_t linesPerSheet);

// The page number a numbered sheet shows at its foot, "Σελίδα 2 από 3".
std::string SheetNumberText(const Sheet& sheet);

}  // namespace payroll
