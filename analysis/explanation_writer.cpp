/*
 * Streams an explanation: the count of records added decides what goes before each one, and
 * Finish, called once after the last, closes the array and flushes.
 */
#include "analysis/explanation.h"

namespace payroll {

void ExplanationWriter::Add(const RecordReview& record) {
  if (json_)
    out_ << (added_ == 0 ? "[\n" : ",\n") << ExplanationJson(unit_, record);
  else
    out_ << (added_ == 0 ? ExplanationHeading(unit_) : std::string())
         << ExplanationText(unit_, record);
  ++added_;
}

void ExplanationWriter::Finish() {
  if (json_)
    out_ << (added_ == 0 ? "[]\n" : "\n]\n");
  else if (added_ == 0)
    out_ << ExplanationHeading(unit_);
  out_ << std::flush;
}

}  // namespace payroll
