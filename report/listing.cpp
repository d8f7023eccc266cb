#include "report/listing.h"

#include <array>
#include <limits>
#include <memory>

#include "core/errors.h"

namespace payroll {
namespace {

constexpr std::uint32_t kNotSeen = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kOrderNumbers = std::size_t{1} << 16;

}  // namespace

Listing ListByOrderNumber(std::span<const std::uint16_t> serialNos) {
  if (serialNos.size() >= kNotSeen) throw RunError(error_code::kRangeCheck);
  // The first record of every order number; a table of every number is small and keeps the
  // cost per record the same however many records repeat.
  auto first = std::make_unique<std::array<std::uint32_t, kOrderNumbers>>();
  first->fill(kNotSeen);
  Listing listing;
  listing.records.resize(serialNos.size());
  for (std::uint32_t at = 0; at < serialNos.size(); ++at) {
    const std::uint16_t serialNo = serialNos[at];
    RecordListing& record = listing.records[at];
    record.serialNo = serialNo;
    std::uint32_t& kept = (*first)[serialNo];
    if (serialNo == 0) {
      record.omission = Omission::kZeroOrderNumber;
    } else if (kept != kNotSeen) {
      record.omission = Omission::kRepeatedOrderNumber;
      record.keptRecord = kept;
    } else {
      kept = at;
    }
  }
  for (std::size_t serialNo = 1; serialNo < kOrderNumbers; ++serialNo)
    if ((*first)[serialNo] != kNotSeen) listing.order.push_back((*first)[serialNo]);
  return listing;
}

}  // namespace payroll
