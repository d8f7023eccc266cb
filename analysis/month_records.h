#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/record_file.h"
#include "report/edition.h"

namespace payroll {

// Every whole record of a month file, in file order, held in memory.
class MonthRecords {
 public:
  MonthRecords(std::vector<std::uint8_t> bytes, std::size_t recordSize);
  // Reads the open file from its position to its end and closes it.
  static MonthRecords ReadAll(RecordFile file);

  std::size_t Count() const { return bytes_.size() / recordSize_; }
  RecordView At(std::size_t record) const {
    return RecordView(bytes_).subspan(record * recordSize_, recordSize_);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t recordSize_;
};

}  // namespace payroll
