/*
 * Turns reviewed records into the findings of a data check. FindingOf gives a record one cause at
 * most, read from the marks its review carries, while CountsOf takes the counts from the unit's
 * own totals without walking the records.
 */
#include "analysis/findings.h"

#include <numeric>

namespace payroll {
namespace {

// Indexed by the value of Cause, so the keys must stay in the order of the enum.
constexpr std::array<std::string_view, kCauseCount> kCauseKeys = {
    "zero-order-number", "repeated-order-number", "no-gross-pay", "negative-monthly-base"};

// The finding of a record, if it has one.
std::optional<Cause> CauseOf(const RecordReview& review) {
  switch (review.listing.omission) {
    case Omission::kZeroOrderNumber:
      return Cause::kZeroOrderNumber;
    case Omission::kRepeatedOrderNumber:
      return Cause::kRepeatedOrderNumber;
    case Omission::kNone:
      break;
  }
  // A failed record is not computed, so it is not taken for one without gross pay and ends with no
  // finding.
  if (review.Computed() && !review.Listed()) return Cause::kNoGrossPay;
  if (review.negativeBase) return Cause::kNegativeMonthlyBase;
  return std::nullopt;
}

}  // namespace

std::string_view CauseKey(Cause cause) {
  return kCauseKeys[static_cast<std::size_t>(cause)];
}

std::optional<Finding> FindingOf(const RecordReview& record) {
  const std::optional<Cause> cause = CauseOf(record);
  if (!cause) return std::nullopt;
  // The kept record stays 0 and its name empty unless the cause is a repeat.
  Finding finding{record.record, record.serialNo, record.name, *cause, 0, {}};
  if (*cause == Cause::kRepeatedOrderNumber) {
    finding.keptRecord = record.listing.keptRecord;
    finding.keptName = record.keptName;
  }
  return finding;
}

std::uint64_t CauseCounts::Total() const {
  // The sum takes the type of the start value; a plain 0 would carry it in an int.
  return std::accumulate(counts_.begin(), counts_.end(), std::uint64_t{0});
}

CauseCounts CountsOf(const UnitReview& review) {
  CauseCounts counts;
  counts.Add(Cause::kZeroOrderNumber, review.PassedOver(Omission::kZeroOrderNumber));
  counts.Add(Cause::kRepeatedOrderNumber, review.PassedOver(Omission::kRepeatedOrderNumber));
  counts.Add(Cause::kNoGrossPay, review.WithoutGrossPay());
  counts.Add(Cause::kNegativeMonthlyBase, review.NegativeBases());
  return counts;
}

}  // namespace payroll
