/*
 * Loads a month file into one run of bytes, divided by the record size.
 */
#include "analysis/month_records.h"

#include <utility>

namespace payroll {
namespace {

// Records fetched at once.
constexpr std::size_t kReadBlockRecords = 256;

}  // namespace

MonthRecords::MonthRecords(std::vector<std::uint8_t> bytes, std::size_t recordSize)
    : bytes_(std::move(bytes)), recordSize_(recordSize) {
  // Drops a partial record at the end: 250 bytes in records of 100 give Count() 2 and leave 200.
  bytes_.resize(Count() * recordSize_);
}

MonthRecords MonthRecords::ReadAll(RecordFile file) {
  const std::size_t size = file.RecordSize();
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> block(kReadBlockRecords * size);
  // The count is in records, and only that part of the block is filled anew.
  while (const std::size_t count = file.ReadMany(block))
    bytes.insert(bytes.end(), block.begin(),
                 block.begin() + static_cast<std::ptrdiff_t>(count * size));
  file.Close();
  return {std::move(bytes), size};
}

}  // namespace payroll
