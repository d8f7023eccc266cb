/*
 * Writes a finding as a JSON object, with the keys in the order they are set and the stored text
 * converted from code page 737 to UTF-8.
 */
#include "analysis/findings_json.h"

#include <nlohmann/json.hpp>

#include "core/cp737.h"
#include "core/text.h"

namespace payroll {

std::string FindingJson(std::string_view unitCode, const Finding& finding) {
  nlohmann::ordered_json out = {{"unit", cp737::ToUtf8(TrimRight(unitCode))},
                                {"record", finding.record},
                                {"serial", finding.serialNo},
                                {"name", cp737::ToUtf8(finding.name)},
                                {"cause", CauseKey(finding.cause)}};
  if (finding.cause == Cause::kRepeatedOrderNumber) {
    out["kept_record"] = finding.keptRecord;
    out["kept_name"] = cp737::ToUtf8(finding.keptName);
  }
  // Without an indent dump puts in no line breaks, so each finding stays on one line.
  return out.dump();
}

}  // namespace payroll
