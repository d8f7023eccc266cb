#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/unit_review.h"

// What a data check finds in a unit's month file: the records the statement leaves out, and
// those it lists with a negative month.
namespace payroll {

enum class Cause : std::uint8_t {
  kZeroOrderNumber,      // not computed: order number 0
  kRepeatedOrderNumber,  // not computed: an earlier record has the same order number
  kNoGrossPay,           // computed, not listed: gross pay not above zero
  kNegativeMonthlyBase,  // listed with column 3 below zero
};

inline constexpr std::size_t kCauseCount = 4;

// "zero-order-number", "repeated-order-number", "no-gross-pay", "negative-monthly-base".
std::string_view CauseKey(Cause cause);

struct Finding {
  std::uint32_t record = 0;  // position in the month file
  std::uint16_t serialNo = 0;
  std::string name;  // code page 737
  Cause cause{};
  // For a repeated order number: the record listed in its place, and its name.
  std::uint32_t keptRecord = 0;
  std::string keptName;
};

// A record whose computation failed.
struct FailedRecord {
  std::uint32_t record = 0;
  std::uint16_t serialNo = 0;
  std::string name;
  RecordFailure failure;
};

// The finding of a reviewed record, if it has one.
std::optional<Finding> FindingOf(const RecordReview& record);

// How many findings there are of each cause.
class CauseCounts {
 public:
  void Add(Cause cause, std::uint64_t count = 1) { counts_[Index(cause)] += count; }
  std::uint64_t operator[](Cause cause) const { return counts_[Index(cause)]; }
  std::uint64_t Total() const;

 private:
  static std::size_t Index(Cause cause) { return static_cast<std::size_t>(cause); }
  std::array<std::uint64_t, kCauseCount> counts_{};
};

// The findings of a reviewed unit, counted by cause.
CauseCounts CountsOf(const UnitReview& review);

}  // namespace payroll
