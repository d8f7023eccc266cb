/*
 * Picks the first record of each nonzero order number as the file is read, then gives their
 * positions sorted by that number. Next marks a number in the bit set and stores its position in
 * the table; Of and Order read these back after the last Next.
 */
#include "report/listing.h"

#include <array>
#include <bit>
#include <limits>

#include "core/errors.h"

namespace payroll {
namespace {

// Positions stay below this.
constexpr std::uint32_t kPositionLimit = std::numeric_limits<std::uint32_t>::max();

}  // namespace

Listing::Listing() : first_(std::make_unique_for_overwrite<std::uint32_t[]>(kOrderNumbers)) {}

RecordListing Listing::Next(std::uint16_t serialNo) {
  if (records_ == kPositionLimit - 1) throw RunError(error_code::kRangeCheck);
  const std::uint32_t at = records_++;
  RecordListing record{serialNo, Omission::kNone, 0};
  if (serialNo == 0) {
    record.omission = Omission::kZeroOrderNumber;
  } else if (Seen(serialNo)) {
    record.omission = Omission::kRepeatedOrderNumber;
    record.keptRecord = first_[serialNo];
  } else {
    // Number 130 is bit 2 of word 2.
    seen_[serialNo / kWordBits] |= std::uint64_t{1} << (serialNo % kWordBits);
    first_[serialNo] = at;
  }
  ++passedOver_[static_cast<std::size_t>(record.omission)];
  return record;
}

RecordListing Listing::Of(std::uint32_t position, std::uint16_t serialNo) const {
  if (serialNo == 0) return {serialNo, Omission::kZeroOrderNumber, 0};
  // Read without a look at seen_, so the number must already have gone through Next; otherwise the
  // entry was never written.
  const std::uint32_t kept = first_[serialNo];
  if (kept == position) return {serialNo, Omission::kNone, 0};
  return {serialNo, Omission::kRepeatedOrderNumber, kept};
}

std::vector<std::uint32_t> Listing::Order() const {
  std::vector<std::uint32_t> order;
  order.reserve(records_ - PassedOver(Omission::kZeroOrderNumber) -
                PassedOver(Omission::kRepeatedOrderNumber));
  // Clearing the lowest set bit each time visits the numbers in ascending order, without a sort.
  for (std::size_t word = 0; word < seen_.size(); ++word)
    for (std::uint64_t bits = seen_[word]; bits != 0; bits &= bits - 1)
      order.push_back(first_[word * kWordBits + static_cast<std::size_t>(std::countr_zero(bits))]);
  return order;
}

}  // namespace payroll
