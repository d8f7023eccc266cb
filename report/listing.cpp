#include "report/listing.h"

#include <array>
#include <limits>

#include "core/errors.h"

namespace payroll {
namespace {

constexpr std::uint32_t kNotSeen = std::numeric_limits<std::uint32_t>::max();

}  // namespace

OrderNumberLister::OrderNumberLister()
    : first_(std::make_unique<std::array<std::uint32_t, kOrderNumbers>>()) {
  first_->fill(kNotSeen);
}

RecordListing OrderNumberLister::Next(std::uint16_t serialNo) {
  // Positions stay below kNotSeen, which marks a number not seen.
  if (records_ == kNotSeen - 1) throw RunError(error_code::kRangeCheck);
  const std::uint32_t at = records_++;
  RecordListing record{serialNo, Omission::kNone, 0};
  std::uint32_t& kept = (*first_)[serialNo];
  if (serialNo == 0) {
    record.omission = Omission::kZeroOrderNumber;
  } else if (kept != kNotSeen) {
    record.omission = Omission::kRepeatedOrderNumber;
    record.keptRecord = kept;
  } else {
    kept = at;
  }
  ++passedOver_[static_cast<std::size_t>(record.omission)];
  return record;
}

std::vector<std::uint32_t> OrderNumberLister::Order() const {
  std::vector<std::uint32_t> order;
  for (std::size_t serialNo = 1; serialNo < kOrderNumbers; ++serialNo)
    if ((*first_)[serialNo] != kNotSeen) order.push_back((*first_)[serialNo]);
  return order;
}

Listing ListByOrderNumber(std::span<const std::uint16_t> serialNos) {
  if (serialNos.size() >= kNotSeen) throw RunError(error_code::kRangeCheck);
  OrderNumberLister lister;
  Listing listing;
  listing.records.reserve(serialNos.size());
  for (const std::uint16_t serialNo : serialNos) listing.records.push_back(lister.Next(serialNo));
  listing.order = lister.Order();
  return listing;
}

}  // namespace payroll
