#pragma once

#include <cstddef>
#include <ostream>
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
};

// The text: a heading, then a paragraph for each record shown.
std::string ExplanationHeading(const ExplainedUnit& unit);
std::string ExplanationText(const ExplainedUnit& unit, const RecordReview& record);
// The JSON: an array with an object for each record shown, here as it stands in the array.
std::string ExplanationJson(const ExplainedUnit& unit, const RecordReview& record);

// Writes an explanation as its records come, so that it never holds more than one of them: the
// heading, or the opening of the array, before the first.
class ExplanationWriter {
 public:
  ExplanationWriter(const ExplainedUnit& unit, bool json, std::ostream& out)
      : unit_(unit), json_(json), out_(out) {}

  void Add(const RecordReview& record);
  // Ends the explanation; with no record it is the heading alone, or an empty array.
  void Finish();
  std::size_t Added() const { return added_; }

 private:
  const ExplainedUnit& unit_;
  bool json_;
  std::ostream& out_;
  std::size_t added_ = 0;
};

}  // namespace payroll
