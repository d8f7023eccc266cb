#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"

// A data file of fixed-size records with no header: record k (from 0) starts at byte
// k x record size; a trailing fragment shorter than a record is not a record. Opened read-only.
namespace payroll {

class RecordFile {
 public:
  // Opens a host file (see DataDirectory for the names of the program). RunError 2 / 3 / 5 ...
  // when it cannot be opened.
  static RecordFile Open(const std::string& hostPath, std::size_t recordSize);

  bool IsOpen() const { return file_.IsOpen(); }
  std::size_t RecordSize() const { return recordSize_; }
  // Whole records in the file when it was opened.
  std::uint64_t RecordCount() const { return recordCount_; }
  // The record number of the next record: after reading record k it is k + 1.
  std::uint64_t Position() const { return position_; }
  bool Eof() const { return position_ >= recordCount_; }

  // Positions at record k; reading there past the last record is RunError 100.
  void Seek(std::uint64_t record) { position_ = record; }
  // Reads the record at the position into `record` (exactly RecordSize bytes) and advances.
  void Read(std::span<std::uint8_t> record);
  // Reads whole records from the position into `records`, as many as fit and remain, and
  // advances past them; returns how many were read (0 at the end of the file).
  std::size_t ReadMany(std::span<std::uint8_t> records);
  // Reads the whole records from record `first` on into `records`, which they must fill, without
  // moving the position: safe from several threads at once. RunError 100 past the last record.
  void ReadRecordsAt(std::uint64_t first, std::span<std::uint8_t> records) const;
  // Maps the file for ReadRecordsAt, which then copies from memory instead of asking the host
  // each time (a month file out of order is read record by record); where the host cannot map
  // it, ReadRecordsAt goes on asking.
  void MapForReadsAt() { view_ = file_.View(); }
  template <class Record>
  void Read(Record& record) {
    Read(std::span<std::uint8_t>(record.Raw()));
  }
  template <class Record>
  void ReadAt(std::uint64_t k, Record& record) {
    Seek(k);
    Read(record);
  }

  // Closes the file if it is open; an error of the close is discarded.
  void Close() noexcept {
    view_ = {};
    file_.Close();
  }

 private:
  RecordFile(ReadOnlyFile file, std::size_t recordSize);

  ReadOnlyFile file_;
  FileView view_;  // empty unless mapped
  std::size_t recordSize_;
  std::uint64_t recordCount_ = 0;
  std::uint64_t position_ = 0;
};

}  // namespace payroll
