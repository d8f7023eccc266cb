#pragma once

#include <string>
#include <vector>

#include "export/statement_rows.h"

// What the units' sheets and files are called: the unit's code without blanks around it, made
// valid for its use, and unique among the units whatever the case: the second "1001" becomes
// "1001 (2)".
namespace payroll {

// Sheet names (UTF-8): at most 31 characters, none of []:*?/\ (each becomes "_"), no
// apostrophe first or last.
std::vector<std::string> SheetNames(const std::vector<UnitRows>& units);

// File names (UTF-8) "CODE.csv" of the units of these codes (code page 737, as stored).
std::vector<std::string> CsvFileNames(const std::vector<std::string>& unitCodes);

}  // namespace payroll
