#include "report/report.h"

#include <utility>

#include "core/cp737.h"
#include "core/errors.h"
#include "core/text.h"
#include "data/unit_code.h"
#include "report/statement_figures.h"

namespace payroll {

namespace {

using namespace literals;

// Bytes gathered before they go to the print file in one write.
constexpr std::size_t kWriteChunk = std::size_t{64} * 1024;

// Runs a clean-up when the scope is left, by return or by an exception.
template <class CleanUp>
class ScopeExit {
 public:
  explicit ScopeExit(CleanUp cleanUp) : cleanUp_(std::move(cleanUp)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { cleanUp_(); }

 private:
  CleanUp cleanUp_;
};

}  // namespace

Report::Report(ReportRequest request, std::string_view fileExtension)
    : request_(std::move(request)), fileExtension_(fileExtension) {}

RunSummary Report::Run(RecordFile monthFile) {
  summary_ = RunSummary{};
  summary_.periodTitle = request_.periodTitle;
  summary_.printFile = PrintFileName(request_.unit.FileCode(), fileExtension_);
  OutputFile companion = OpenXmlFile(request_.dataDirectory, CompanionBaseName());
  OutputFile print = OpenOutputFile(request_.dataDirectory, summary_.printFile);
  printFile_ = &print;
  const ScopeExit forget([this] {
    printFile_ = nullptr;
    pending_.clear();
  });
  RunOrdered(monthFile);
  Flush();
  print.Commit();
  companion.Commit();
  summary_.linesListed = linesPrinted_;
  return summary_;
}

std::string Report::CompanionBaseName() const {
  const std::string code = request_.unit.UnitCode();
  RequireSafeUnitCode(code);
  return request_.edition.companionBaseName(
      {code, request_.rules.Period().year, request_.rules.Category()});
}

void Report::RunOrdered(RecordFile& monthFile) {
  ShowProgressLine();
  const ScopeExit release([&monthFile] { monthFile.Close(); });
  const MonthPass pass(monthFile, {request_.computePool, request_.edition, request_.rules,
                                   [this](std::string_view name, const StatementFigures& figures,
                                          std::string& out) { AppendLineText(name, figures, out); },
                                   static_cast<bool>(request_.lineListed)});
  monthFile.Close();
  summary_.recordsRead = pass.RecordsRead();
  summary_.employeesComputed = pass.EmployeesComputed();
  summary_.zeroOrderNumbers = pass.PassedOver(Omission::kZeroOrderNumber);
  summary_.repeatedOrderNumbers = pass.PassedOver(Omission::kRepeatedOrderNumber);
  if (summary_.employeesComputed > 0) summary_.periodTitle = PeriodTitle(request_.rules.Period());
  BeginReport();
  linesPrinted_ = 0;
  lineNumber_ = 0;
  pass.InStatementOrder([this](const ComputedEmployee& employee) { AcceptEmployee(employee); });
  EndReport();
}

void Report::ShowProgressLine() const {
  if (!request_.showStatus) return;
  const std::string writing = "Γράφω το "_cp + request_.unit.UnitName() + "...";
  request_.showStatus(Align(request_.periodTitle, 35, 'L') + Align(writing, 37, 'R'));
}

void Report::AcceptEmployee(const ComputedEmployee& employee) {
  if (employee.failure) std::rethrow_exception(employee.failure);
  if (!employee.listed) return;
  if (linesPrinted_ == 0) PrintHeader();
  ++linesPrinted_;
  ++lineNumber_;
  if (employee.negativeBase) ++summary_.negativeMonthlyBases;
  PrintLine(employee.text);
  if (!request_.lineListed) return;
  const ListedDetails& details = *employee.details;
  request_.lineListed(
      {lineNumber_, employee.recordIndex, details.record, details.name, details.figures});
}

void Report::Write(std::string_view text) {
  pending_ += text;
  if (pending_.size() >= kWriteChunk) Flush();
}

void Report::Flush() {
  if (printFile_ == nullptr) throw RunError(error_code::kFileNotOpen);
  printFile_->Write(pending_);
  pending_.clear();
}

}  // namespace payroll
