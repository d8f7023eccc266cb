/*
 * Puts into Greek why a record has no line on the statement, what a finding is and how many there
 * are of each cause. A record's reason and a finding's cause share their phrases through the
 * constants and RepeatedText, so a change of wording reaches both. Stored names and exit messages
 * are converted from code page 737, while a failure's detail is UTF-8 already and is added as it
 * is.
 */
#include "analysis/review_text.h"

#include "analysis/columns.h"
#include "core/cp737.h"

namespace payroll {
namespace {

std::string Record(std::uint32_t record, const std::string& name) {
  return "εγγραφή " + std::to_string(record) + " (" + cp737::ToUtf8(name) + ")";
}

std::string RepeatedText(std::uint16_t serialNo, std::uint32_t kept, const std::string& name) {
  return "ο α/α " + std::to_string(serialNo) + " επαναλαμβάνεται: μένει η " + Record(kept, name);
}

constexpr std::string_view kZeroText = "α/α 0";
constexpr std::string_view kNoGrossText = "χωρίς ακαθάριστες αποδοχές";
constexpr std::string_view kNegativeText = "αρνητικό μηνιαίο ποσό (στήλη 3)";

}  // namespace

std::string FailureText(const RecordFailure& failure) {
  std::string text = cp737::ToUtf8(ExitMessage(failure.state));
  if (!failure.detail.empty()) text += " (" + failure.detail + ")";
  return text;
}

std::string ReasonText(const UnitReview& unit, const RecordReview& record) {
  switch (record.listing.omission) {
    case Omission::kZeroOrderNumber:
      return std::string(kZeroText) + ", δεν υπολογίζεται";
    case Omission::kRepeatedOrderNumber:
      return RepeatedText(record.serialNo, record.listing.keptRecord, record.keptName) +
             ", αυτή δεν υπολογίζεται";
    case Omission::kNone:
      break;
  }
  // Must come before the test of Listed(): a failed record is not listed either, and it has no
  // month for the gross pay in that text.
  if (record.failure) return "ο υπολογισμός σταματά: " + FailureText(*record.failure);
  if (!record.Listed())
    return std::string(kNoGrossText) + " (" + columns::Cents(record.month->gross) + ")";
  // A listed record lacks its line only when the unit has a stop, so Stop() holds a value here.
  if (record.line == 0)
    return "η κατάσταση δε γράφεται: ο υπολογισμός σταματά στην " +
           Record(unit.Stop()->record, unit.Stop()->name);
  return {};
}

std::string CauseText(const Finding& finding) {
  switch (finding.cause) {
    case Cause::kZeroOrderNumber:
      return std::string(kZeroText);
    case Cause::kRepeatedOrderNumber:
      return RepeatedText(finding.serialNo, finding.keptRecord, finding.keptName);
    case Cause::kNoGrossPay:
      return std::string(kNoGrossText);
    case Cause::kNegativeMonthlyBase:
      return std::string(kNegativeText);
  }
  return {};
}

std::string CountsText(const CauseCounts& counts) {
  // Indexed by the value of Cause, like the counts.
  constexpr std::array<std::string_view, kCauseCount> kLabels = {
      "α/α 0", "διπλός α/α", "χωρίς αποδοχές", "αρνητική στήλη 3"};
  std::string text;
  for (std::size_t k = 0; k < kCauseCount; ++k) {
    const std::uint64_t count = counts[static_cast<Cause>(k)];
    // Causes without findings are left out along with their separator: counts of 1, 0, 2 and 0
    // give "α/α 0: 1 · χωρίς αποδοχές: 2".
    if (count == 0) continue;
    if (!text.empty()) text += " · ";
    text += std::string(kLabels[k]) + ": " + std::to_string(count);
  }
  return text;
}

}  // namespace payroll
