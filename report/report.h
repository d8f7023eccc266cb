#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_types.h"
#include "data/file_access.h"
#include "data/record_file.h"
#include "data/records.h"
#include "report/edition.h"
#include "report/order_tree.h"

namespace payroll {

// What a run takes from the shell.
struct ReportSettings {
  const Edition& edition;
  PayComputation& pay;
  UnitEntry unit;  // the selected paying unit
  PayPeriod period;
  StaffCategory category;
  // Shows a text on the status line; may be empty.
  std::function<void(std::string_view)> showStatus;
};

// The report engine. A derived report fills in the virtual operations; the base creates the
// unit's print file "PRINTS\CODE.<extension>" and the empty companion file, lists the month
// file's employees in order of `SerialNo`, has each one computed and hands those with gross pay
// to AcceptRecord. The print file replaces an earlier one only when the run has finished.
class Report {
 public:
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  virtual ~Report() = default;

  // Prepares a new run: no record processed yet.
  void Init();

  // The whole report of the selected unit. Takes over the open month file and closes it. Every
  // failure of a file is a RunError; a failed run leaves any earlier print file as it was.
  void Run(RecordFile monthFile);

 protected:
  Report(ReportSettings settings, std::string_view fileExtension);

  virtual void PrintUnitHeading() {}
  virtual void PrintHeader() {}
  virtual void Compute() {}
  virtual void PrintLine() {}
  virtual void BeginReport() {}
  virtual void AcceptRecord() {}
  virtual void EndReport() {}

  // Reads the month file to its end, lists its employees, visits them and closes the file.
  void RunOrdered(RecordFile& monthFile);
  // Lists the record in the buffer, read just before `position` (the file's next record).
  void InsertOrdered(std::uint64_t position);
  // Processes the subtree in ascending order of `SerialNo`.
  void VisitInOrder(const OrderNode* node);

  // Appends to the print file.
  void Write(std::string_view text);
  // One more employee line: both counters advance.
  void CountLine();

  const ReportSettings& Settings() const { return settings_; }
  const Edition& EditionOf() const { return settings_.edition; }
  RecordView Record() const { return record_; }
  const std::string& EmployeeName() const { return employeeName_; }
  std::uint32_t CurrentRecord() const { return currentRecord_; }
  // At most 65535: serial numbers are words and each is listed once.
  std::uint16_t LinesPrinted() const { return linesPrinted_; }
  std::uint16_t LineNumber() const { return lineNumber_; }

 private:
  std::string CompanionBaseName() const;
  void ListRecords(RecordFile& monthFile);
  void ShowProgressLine() const;
  void ProcessRecord(std::uint32_t recordIndex);
  bool HasGrossPay() const;
  void Flush();

  ReportSettings settings_;
  std::string fileExtension_;
  std::uint32_t currentRecord_ = 0;
  std::uint16_t linesPrinted_ = 0;
  std::uint16_t lineNumber_ = 0;
  std::vector<std::uint8_t> record_;
  std::string employeeName_;
  OrderTree tree_;
  RecordFile* monthFile_ = nullptr;  // during RunOrdered
  OutputFile* printFile_ = nullptr;  // during Run
  std::string pending_;              // written bytes not yet passed to the print file
};

}  // namespace payroll
