#pragma once

#include <cstdint>
#include <span>
#include <vector>

// Which records of a month file the statement computes, and in what order.
namespace payroll {

// Why the statement passes over a record without computing it.
enum class Omission : std::uint8_t {
  kNone,                 // computed
  kZeroOrderNumber,      // order number 0: not on the payroll's list
  kRepeatedOrderNumber,  // an earlier record has the same order number
};

struct RecordListing {
  std::uint16_t serialNo = 0;
  Omission omission = Omission::kNone;
  // For a repeated order number, the position of the record computed in its place.
  std::uint32_t keptRecord = 0;
};

struct Listing {
  // The positions of the records computed, in ascending order of order number (compared as
  // unsigned words): the first record of each number other than 0.
  std::vector<std::uint32_t> order;
  // Every record, in file order.
  std::vector<RecordListing> records;
};

// The listing of a month file whose records carry these order numbers, in file order.
Listing ListByOrderNumber(std::span<const std::uint16_t> serialNos);

}  // namespace payroll
