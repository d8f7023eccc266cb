/*
 * Loads the unit list file into a UnitTable, which then holds the open file until CloseUnitList.
 */
#include "data/unit_list.h"

#include <stdexcept>

#include "core/text.h"

namespace payroll {

UnitEntry TrimmedUnitName(UnitEntry unit) {
  unit.Set(UnitEntry::kUnitName, TrimRight(unit.UnitName()));
  return unit;
}

std::size_t UnitTable::Index(int k) {
  // Stops 0 and negative numbers before the cast; numbers past the end are left to at() in Entry.
  if (k < 1) throw std::out_of_range("unit entry " + std::to_string(k));
  return static_cast<std::size_t>(k - 1);
}

void UnitTable::Clear() {
  entries_.assign(kMinimumEntries, UnitEntry{});
  count_ = 0;
}

void UnitTable::Append(const UnitEntry& entry) {
  if (count_ < Capacity())
    entries_[static_cast<std::size_t>(count_)] = entry;
  else
    entries_.push_back(entry);
  ++count_;
}

void LoadUnitList(const DataDirectory& data, UnitTable& table) {
  CloseUnitList(table);
  table.Clear();
  auto file = std::make_shared<RecordFile>(RecordFile::Open(UnitListPath(data), UnitEntry::kSize));
  UnitEntry entry;
  while (!file->Eof()) {
    file->Read(entry);
    table.Append(entry);
  }
  // Handed over only after the last record: if a read throws, the table keeps the units read so
  // far but no source.
  table.source_ = std::move(file);
}

void CloseUnitList(UnitTable& table) {
  if (table.source_) table.source_->Close();
  table.source_.reset();
}

}  // namespace payroll
