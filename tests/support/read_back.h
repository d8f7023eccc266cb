#pragma once

#include <filesystem>
#include <string>

#include "tools/payroll_data/data_tree.h"

namespace payroll::testing {

// A workbook ("xlsx") or a CSV file ("csv") as the spreadsheet library reads it back: the JSON
// that tests/support/read_back.py prints. A failing read fails the test.
fixture::Json ReadBack(const std::string& kind, const std::filesystem::path& file);

}  // namespace payroll::testing
