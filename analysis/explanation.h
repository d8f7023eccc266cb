#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "analysis/unit_review.h"
#include "core/date_types.h"
#include "report/edition.h"

// The explanation of a unit's statement, record by record: the text for the terminal and the
// JSON, both UTF-8.
namespace payroll {

struct ExplainedUnit {
  const Edition& edition;
  std::string_view unitCode;  // code page 737, as stored
  std::string_view unitName;
  PayPeriod period;
  StaffCategory category;
  const UnitReview& review;
  std::span<const std::uint32_t> records;  // the records shown, in file order
};

std::string ExplanationText(const ExplainedUnit& unit);
std::string ExplanationJson(const ExplainedUnit& unit);

}  // namespace payroll
