#pragma once

#include <string>
#include <vector>

#include "report/edition.h"

namespace payroll {

// The Greek headings (UTF-8) of the spreadsheet columns: the statement's columns (1) to (12)
// in order, column (12) named by the edition, then the tax number.
std::vector<std::string> ExportHeadings(const ChildrenColumn& childrenColumn);

}  // namespace payroll
