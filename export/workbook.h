#pragma once

#include <string>
#include <vector>

#include "export/statement_rows.h"
#include "report/edition.h"

namespace payroll {

// The workbook (.xlsx) of the units, one sheet each in the order given and named by the unit's
// code: a heading row, one row per statement line with the amounts as numbers with their cents
// in "#,##0.00", and a totals row of SUM formulas under the amounts. Returns the file's bytes.
// RunError 160 when the workbook cannot be built, 207 for an amount too large for cents.
std::string WorkbookBytes(const std::vector<UnitRows>& units, const ChildrenColumn& childrenColumn);

}  // namespace payroll
