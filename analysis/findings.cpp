#include "analysis/findings.h"

#include <numeric>

namespace payroll {
namespace {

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
  if (review.Computed() && !review.Listed()) return Cause::kNoGrossPay;
  if (review.Listed() && review.figures->columns.MonthlyBase().IsNegative())
    return Cause::kNegativeMonthlyBase;
  return std::nullopt;
}

}  // namespace

std::string_view CauseKey(Cause cause) {
  return kCauseKeys[static_cast<std::size_t>(cause)];
}

UnitFindings FindingsOf(const UnitReview& review) {
  UnitFindings unit;
  for (const RecordReview& record : review.records) {
    if (record.failure)
      unit.failures.push_back({record.record, record.serialNo, record.name, *record.failure});
    const std::optional<Cause> cause = CauseOf(record);
    if (!cause) continue;
    Finding finding{record.record, record.serialNo, record.name, *cause, 0, {}};
    if (*cause == Cause::kRepeatedOrderNumber) {
      finding.keptRecord = record.listing.keptRecord;
      finding.keptName = review.records[finding.keptRecord].name;
    }
    unit.findings.push_back(std::move(finding));
  }
  return unit;
}

std::uint64_t CauseCounts::Total() const {
  return std::accumulate(counts_.begin(), counts_.end(), std::uint64_t{0});
}

CauseCounts CountsOf(const std::vector<Finding>& findings) {
  CauseCounts counts;
  for (const Finding& finding : findings) counts.Add(finding.cause);
  return counts;
}

}  // namespace payroll
