/*
 * Writes one unit's statement between Open and Close: the listed employees handed to Take become
 * lines, gathered in memory and passed to the print file in large pieces. Derived reports supply
 * the wording through the virtual calls and add their text through Write. Both files are committed
 * only in Close.
 */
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

}  // namespace

Report::Report(ReportRequest request, std::string_view fileExtension)
    : request_(std::move(request)), fileExtension_(fileExtension) {}

Report::~Report() = default;

void Report::Open() {
  companion_.emplace(OpenXmlFile(request_.dataDirectory, CompanionBaseName()));
  print_.emplace(OpenOutputFile(request_.dataDirectory, PrintFileName()));
  ShowProgressLine();
  BeginReport();
  linesPrinted_ = 0;
  lineNumber_ = 0;
  negativeBases_ = 0;
}

void Report::Take(std::span<const ComputedRecord> block) {
  for (const ComputedRecord& employee : block) {
    if (!employee.listed) continue;
    // Tested before the count rises, so the header comes once, ahead of the first listed employee,
    // and not at all when none is listed.
    if (linesPrinted_ == 0) PrintHeader();
    ++linesPrinted_;
    ++lineNumber_;
    if (employee.figures.columns.MonthlyBase().IsNegative()) ++negativeBases_;
    PrintLine(employee.lineText);
  }
}

void Report::Close() {
  EndReport();
  // EndReport may still add text, so the rest of the buffer goes out after it and before the
  // commit.
  Flush();
  print_->Commit();
  companion_->Commit();
  print_.reset();
  companion_.reset();
}

std::string Report::PrintFileName() const {
  return payroll::PrintFileName(request_.unit.FileCode(), fileExtension_);
}

std::string Report::CompanionBaseName() const {
  const std::string code = request_.unit.UnitCode();
  // The code becomes part of a file name, so it is checked before the name is built.
  RequireSafeUnitCode(code);
  return request_.edition.companionBaseName(
      {code, request_.rules.Period().year, request_.rules.Category()});
}

void Report::ShowProgressLine() const {
  if (!request_.showStatus) return;
  const std::string writing = "Γράφω το "_cp + request_.unit.UnitName() + "...";
  request_.showStatus(Align(request_.periodTitle, 35, 'L') + Align(writing, 37, 'R'));
}

void Report::Write(std::string_view text) {
  pending_ += text;
  if (pending_.size() >= kWriteChunk) Flush();
}

void Report::Flush() {
  if (!print_) throw RunError(error_code::kFileNotOpen);
  print_->Write(pending_);
  pending_.clear();
}

}  // namespace payroll
