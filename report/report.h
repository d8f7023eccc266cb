#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/date_types.h"
#include "data/file_access.h"
#include "data/record_file.h"
#include "data/records.h"
#include "report/compute_pool.h"
#include "report/edition.h"
#include "report/statement_figures.h"
#include "report/statement_pipeline.h"

namespace payroll {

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
  // The threads that compute the employees besides the run's own, owned by the run.
  ComputePool& computePool;
  // Where the print and companion files go.
  DataDirectory dataDirectory{};
};

// The report engine's writing half: a derived report fills in the virtual operations; the base
// creates the unit's print file "PRINTS\CODE.<extension>" and the empty companion file, and hands
// the employees with gross pay of each block it takes to the derived report, in the order of the
// blocks. The print file replaces an earlier one only when the report is closed; a report that
// is not closed leaves any earlier print file as it was. WriteStatement (report/unit_statement.h)
// runs it.
class Report : public StatementWriter {
 public:
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;
  ~Report() override;

  // Creates the companion file and the print file's temporary, shows the progress line and
  // begins the report. Every failure of a file is a RunError.
  void Open();
  // Writes the block's employees with gross pay.
  void Take(std::span<const ComputedRecord> block) final;
  // Ends the report and replaces the print file, then the companion file.
  void Close();

  // Appends the text of an employee line that follows its line number. Called on any thread
  // while the run lasts, so it reads only what stays the same.
  virtual void AppendLineText(std::string_view name, const StatementFigures& figures,
                              std::string& out) const = 0;

  const ReportRequest& Request() const { return request_; }
  // "PRINTS\CODE.<extension>", in DOS form.
  std::string PrintFileName() const;
  // At most 65535: serial numbers are words and each is listed once.
  std::uint16_t LinesPrinted() const { return linesPrinted_; }
  // The lines written with a monthly base below 0.
  std::uint32_t NegativeBases() const { return negativeBases_; }

 protected:
  Report(ReportRequest request, std::string_view fileExtension);

  virtual void PrintUnitHeading() {}
  virtual void PrintHeader() {}
  virtual void BeginReport() {}
  virtual void EndReport() {}
  // Writes the line LineNumber() of a listed employee, given its text from AppendLineText.
  virtual void PrintLine(std::string_view lineText) = 0;

  // Appends to the print file.
  void Write(std::string_view text);

  const Edition& EditionOf() const { return request_.edition; }
  std::uint16_t LineNumber() const { return lineNumber_; }

 private:
  std::string CompanionBaseName() const;
  void ShowProgressLine() const;
  void Flush();

  ReportRequest request_;
  std::string fileExtension_;
  std::uint16_t linesPrinted_ = 0;
  std::uint16_t lineNumber_ = 0;
  std::uint32_t negativeBases_ = 0;
  std::optional<OutputFile> companion_;  // while open
  std::optional<OutputFile> print_;
  std::string pending_;  // written bytes not yet passed to the print file
};

}  // namespace payroll
