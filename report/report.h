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
#include "report/compute_pool.h"
#include "report/edition.h"
#include "report/month_pass.h"
#include "report/statement_figures.h"

namespace payroll {

// One line of the statement as it is written, for those who keep the figures elsewhere.
struct ListedLine {
  std::uint16_t lineNumber;
  std::uint32_t recordIndex;  // the record's position in the month file
  RecordView record;
  std::string_view name;  // surname and first name, in full
  const StatementFigures& figures;
};

// What a run takes from the front end.
struct ReportRequest {
  const Edition& edition;
  UnitEntry unit;  // the selected paying unit
  // The pay period and staff category with what the edition's computation works out from them,
  // built once for the run by that computation and shared by its units.
  const PeriodRules& rules;
  // Shows a text on the status line; may be empty.
  std::function<void(std::string_view)> showStatus;
  // The period title the progress line shows: the pay period of the last employee computed
  // since the program started, empty before the first one.
  std::string periodTitle;
  // Told of every line written, in statement order; may be empty.
  std::function<void(const ListedLine&)> lineListed;
  // The threads that compute the employees besides the run's own, owned by the run.
  ComputePool& computePool;
  // Where the print and companion files go.
  DataDirectory dataDirectory{};
};

// What a finished run did.
struct RunSummary {
  std::uint64_t recordsRead = 0;        // every whole record of the month file
  std::uint64_t employeesComputed = 0;  // the records with an order number, each number once
  std::uint32_t linesListed = 0;        // the employees with gross pay, one line each
  // The records passed over without being computed: order number 0, and an order number met
  // on an earlier record.
  std::uint64_t zeroOrderNumbers = 0;
  std::uint64_t repeatedOrderNumbers = 0;
  // The lines listed with a monthly base below 0.
  std::uint32_t negativeMonthlyBases = 0;
  std::string printFile;  // "PRINTS\CODE.<extension>", in DOS form
  // The period title for the next run's progress line: this run's pay period once it has
  // computed an employee, else the title it was given.
  std::string periodTitle;
};

// The report engine. A derived report fills in the virtual operations; the base creates the
// unit's print file "PRINTS\CODE.<extension>" and the empty companion file, reads the month file
// once, computes the month of every employee that the listing by `SerialNo` keeps (on every
// processor, see MonthPass) and hands those with gross pay to the derived report in order of
// `SerialNo`. The print file replaces an earlier one only when the run has finished.
class Report {
 public:
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  virtual ~Report() = default;

  // The whole report of the selected unit. Takes over the open month file and closes it. Every
  // failure of a file is a RunError; a failed run leaves any earlier print file as it was. When
  // the computation of employees fails, the first of them in order of `SerialNo` decides the
  // error.
  RunSummary Run(RecordFile monthFile);

 protected:
  Report(ReportRequest request, std::string_view fileExtension);

  virtual void PrintUnitHeading() {}
  virtual void PrintHeader() {}
  virtual void BeginReport() {}
  virtual void EndReport() {}
  // Appends the text of an employee line that follows its line number. Called on any thread
  // while the run lasts, so it reads only what stays the same.
  virtual void AppendLineText(std::string_view name, const StatementFigures& figures,
                              std::string& out) const = 0;
  // Writes the line LineNumber() of a listed employee, given its text from AppendLineText.
  virtual void PrintLine(std::string_view lineText) = 0;

  // Reads the month file to its end, computes its employees, writes them in order of
  // `SerialNo` and closes the file.
  void RunOrdered(RecordFile& monthFile);

  // Appends to the print file.
  void Write(std::string_view text);

  const ReportRequest& Request() const { return request_; }
  const Edition& EditionOf() const { return request_.edition; }
  // At most 65535: serial numbers are words and each is listed once.
  std::uint16_t LinesPrinted() const { return linesPrinted_; }
  std::uint16_t LineNumber() const { return lineNumber_; }

 private:
  std::string CompanionBaseName() const;
  void ShowProgressLine() const;
  void AcceptEmployee(const ComputedEmployee& employee);
  void Flush();

  ReportRequest request_;
  std::string fileExtension_;
  RunSummary summary_;
  std::uint16_t linesPrinted_ = 0;
  std::uint16_t lineNumber_ = 0;
  OutputFile* printFile_ = nullptr;  // during Run
  std::string pending_;              // written bytes not yet passed to the print file
};

}  // namespace payroll
