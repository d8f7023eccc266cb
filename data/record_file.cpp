/*
 * Reads fixed-size records by turning record numbers into byte offsets. Read and ReadMany share
 * position_ and advance it, while ReadRecordsAt takes its own start and copies from the mapping
 * when there is one. The record count is fixed at opening, so a file that shrinks later shows up
 * as a short read, reported as a read past the end.
 */
#include "data/record_file.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "core/errors.h"

namespace payroll {

RecordFile RecordFile::Open(const std::string& hostPath, std::size_t recordSize) {
  // Has to precede the constructor, which divides by the record size.
  if (recordSize == 0) throw std::invalid_argument("record size 0");
  return RecordFile(ReadOnlyFile::Open(hostPath), recordSize);
}

// The division drops a trailing fragment: 1050 bytes in records of 100 count as 10.
RecordFile::RecordFile(ReadOnlyFile file, std::size_t recordSize)
    : file_(std::move(file)), recordSize_(recordSize), recordCount_(file_.Size() / recordSize) {}

void RecordFile::Read(std::span<std::uint8_t> record) {
  if (record.size() != recordSize_)
    throw std::invalid_argument("a " + std::to_string(record.size()) +
                                "-byte record read from a file of " + std::to_string(recordSize_) +
                                "-byte records");
  if (!IsOpen()) throw RunError(error_code::kFileNotOpen, file_.Path());
  if (Eof()) throw RunError(error_code::kReadPastEnd, file_.Path());
  if (file_.ReadAt(position_ * recordSize_, record) != recordSize_)
    throw RunError(error_code::kReadPastEnd, file_.Path());
  // Advances only after a full read, so a failed one leaves the position where it was.
  ++position_;
}

std::size_t RecordFile::ReadMany(std::span<std::uint8_t> records) {
  if (records.size() < recordSize_) throw std::invalid_argument("no room for one record");
  if (!IsOpen()) throw RunError(error_code::kFileNotOpen, file_.Path());
  if (Eof()) return 0;
  // Room for 250 bytes with records of 100 reads two, or one if only one remains. The Eof test
  // above keeps the subtraction from wrapping.
  const std::uint64_t count =
      std::min<std::uint64_t>(records.size() / recordSize_, recordCount_ - position_);
  const std::size_t bytes = static_cast<std::size_t>(count) * recordSize_;
  if (file_.ReadAt(position_ * recordSize_, records.first(bytes)) != bytes)
    throw RunError(error_code::kReadPastEnd, file_.Path());
  position_ += count;
  return static_cast<std::size_t>(count);
}

void RecordFile::ReadRecordsAt(std::uint64_t first, std::span<std::uint8_t> records) const {
  if (records.size() % recordSize_ != 0) throw std::invalid_argument("a read of part of a record");
  if (!IsOpen()) throw RunError(error_code::kFileNotOpen, file_.Path());
  if (first + records.size() / recordSize_ > recordCount_)
    throw RunError(error_code::kReadPastEnd, file_.Path());
  const std::uint64_t offset = first * recordSize_;
  const std::span<const std::uint8_t> mapped = view_.Bytes();
  // An empty view means there is no mapping to copy from, so the file itself is read.
  if (mapped.empty()) {
    if (file_.ReadAt(offset, records) != records.size())
      throw RunError(error_code::kReadPastEnd, file_.Path());
    return;
  }
  // Cut short between the open and the mapping.
  if (offset + records.size() > mapped.size())
    throw RunError(error_code::kReadPastEnd, file_.Path());
  std::memcpy(records.data(), mapped.data() + offset, records.size());
}

}  // namespace payroll
