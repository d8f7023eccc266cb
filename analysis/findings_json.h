#pragma once

#include <string>
#include <string_view>

#include "analysis/findings.h"

namespace payroll {

// A finding as one line of JSON: "unit" (the unit code without trailing blanks), "record",
// "serial", "name", "cause" and, for a repeated order number, "kept_record" and "kept_name".
std::string FindingJson(std::string_view unitCode, const Finding& finding);

}  // namespace payroll
