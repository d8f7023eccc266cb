#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "data/file_names.h"
#include "data/record_file.h"
#include "data/records.h"
#include "platform/data_directory.h"

// The paying units of "sxoleia.dat".
namespace payroll {

// The units, entry 1 to UnitCount in file order. The table has room for at least the 50
// entries of the original program, zero beyond UnitCount. That limit came from DOS memory, so a
// longer list is not cut: the table grows and every unit in the file is loaded.
class UnitTable {
 public:
  static constexpr int kMinimumEntries = 50;

  UnitTable() { Clear(); }

  int UnitCount() const { return count_; }
  // Entries 1..Capacity(); std::out_of_range for others.
  int Capacity() const { return static_cast<int>(entries_.size()); }
  const UnitEntry& Entry(int k) const { return entries_.at(Index(k)); }
  UnitEntry& Entry(int k) { return entries_.at(Index(k)); }

  // Back to 50 zeroed entries and no units.
  void Clear();
  // Adds an entry after the last unit.
  void Append(const UnitEntry& entry);

  // The open unit list file between LoadUnitList and CloseUnitList.
  bool SourceOpen() const { return source_ && source_->IsOpen(); }

 private:
  friend void LoadUnitList(const DataDirectory& data, UnitTable& table);
  friend void CloseUnitList(UnitTable& table);

  static std::size_t Index(int k);

  std::vector<UnitEntry> entries_;
  int count_ = 0;
  std::shared_ptr<RecordFile> source_;
};

// The unit with its name's trailing blanks removed: the tax statement and its progress line show
// the selected unit's name so, whether the unit was chosen at the prompt or on the command line.
UnitEntry TrimmedUnitName(UnitEntry unit);

// Clears the table and reads "sxoleia.dat" of the data directory into it in file order; the file
// stays open until CloseUnitList. RunError 2 when it is missing.
void LoadUnitList(const DataDirectory& data, UnitTable& table);
// Closes the unit list file if it is open; errors of the close are discarded.
void CloseUnitList(UnitTable& table);

}  // namespace payroll
