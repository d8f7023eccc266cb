#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/statement_rows.h"

// Comma-separated values as RFC 4180 has them: UTF-8, every record ended by CR LF, a field in
// double quotes when it holds a comma, a quote or a line break, with its quotes doubled.
namespace payroll {

std::string CsvField(std::string_view utf8);
// A text cell as a field: one that starts with "=", "+", "-", "@", TAB or CR, which a
// spreadsheet would take for a formula, gets an apostrophe before it, which keeps it text.
std::string CsvTextField(std::string_view utf8);

// The heading record, then one record per row: the line number, the name, the amounts with
// their cents ("1234.50" or "-7.10", numbers as they are), the children column and the tax
// number.
std::string CsvText(const UnitRows& unit, const std::vector<std::string>& headings);

}  // namespace payroll
