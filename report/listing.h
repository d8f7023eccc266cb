#pragma once

#include <array>
#include <cstdint>
#include <memory>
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

// The listing of a month file, made record by record as the file is read: the records computed
// are the first of each order number other than 0, in ascending order of number (compared as
// unsigned words). It is kept by order number, not by record, so its size is the same for any
// month file.
class Listing {
 public:
  Listing();

  // The listing of the next record in file order, which carries `serialNo`.
  RecordListing Next(std::uint16_t serialNo);
  // Once every record is listed: the listing of the record at `position`, which carries
  // `serialNo`.
  RecordListing Of(std::uint32_t position, std::uint16_t serialNo) const;
  // The records listed so far.
  std::uint32_t Records() const { return records_; }
  // How many of them were passed over for the reason given.
  std::uint32_t PassedOver(Omission omission) const {
    return passedOver_[static_cast<std::size_t>(omission)];
  }
  // The positions of the records computed, in statement order.
  std::vector<std::uint32_t> Order() const;

 private:
  static constexpr std::size_t kOrderNumbers = std::size_t{1} << 16;
  static constexpr std::size_t kWordBits = 64;

  bool Seen(std::uint16_t serialNo) const {
    return (seen_[serialNo / kWordBits] >> (serialNo % kWordBits)) & 1;
  }

  // The first record of every order number seen; a table of every number keeps the cost per
  // record the same however many records repeat. It is not cleared: only the entries of the
  // numbers marked in seen_ are ever read, so a unit touches just the part its numbers use.
  std::unique_ptr<std::uint32_t[]> first_;
  std::array<std::uint64_t, kOrderNumbers / kWordBits> seen_{};
  std::uint32_t records_ = 0;
  std::array<std::uint32_t, 3> passedOver_{};  // by Omission
};

}  // namespace payroll
