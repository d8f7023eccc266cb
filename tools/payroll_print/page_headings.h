#pragma once

#include <cstddef>

#include "tools/payroll_print/print_pages.h"

// The heading block of a statement's page, which every further sheet of the page repeats.
namespace payroll {

// How many lines from the top of the page end with the double rule under the column headings:
// the rule within the page's first lines, after the statement's title. 0 when the page has no
// such block (a statement without employees, another listing).
std::size_t HeadingBlockEnd(const PrintPage& page);

// The block's lines without the blank lines above it; empty when the page has no block.
PrintPage HeadingLines(const PrintPage& page);

}  // namespace payroll
