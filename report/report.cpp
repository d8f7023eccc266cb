#include "report/report.h"

#include <algorithm>
#include <utility>

#include "core/cp737.h"
#include "core/errors.h"
#include "core/text.h"
#include "data/unit_code.h"
#include "report/listing.h"
#include "report/statement_figures.h"

namespace payroll {

namespace {

using namespace literals;

// Bytes gathered before they go to the print file in one write.
constexpr std::size_t kWriteChunk = 64 * 1024;
// Records fetched at once by the sequential pass.
constexpr std::size_t kReadBlockRecords = 64;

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
    : request_(std::move(request)),
      fileExtension_(fileExtension),
      record_(request_.edition.recordSize) {
  Init();
}

void Report::Init() {
  currentRecord_ = 0;
}

RunSummary Report::Run(RecordFile monthFile) {
  summary_ = RunSummary{};
  summary_.periodTitle = request_.periodTitle;
  summary_.printFile = PrintFileName(request_.unit.FileCode(), fileExtension_);
  OutputFile companion = OpenXmlFile(CompanionBaseName());
  OutputFile print = OpenOutputFile(summary_.printFile);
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
  return request_.edition.companionBaseName({code, request_.period.year, request_.category});
}

void Report::RunOrdered(RecordFile& monthFile) {
  ShowProgressLine();
  monthFile_ = &monthFile;
  const ScopeExit release([this] {
    monthFile_->Close();
    monthFile_ = nullptr;
  });
  const Listing listing = ListByOrderNumber(ReadOrderNumbers(monthFile));
  BeginReport();
  linesPrinted_ = 0;
  lineNumber_ = 0;
  for (const std::uint32_t recordIndex : listing.order) ProcessRecord(recordIndex);
  EndReport();
}

std::vector<std::uint16_t> Report::ReadOrderNumbers(RecordFile& monthFile) {
  std::vector<std::uint16_t> serialNos;
  std::vector<std::uint8_t> block(kReadBlockRecords * record_.size());
  while (const std::size_t count = monthFile.ReadMany(block)) {
    summary_.recordsRead += count;
    for (std::size_t i = 0; i < count; ++i)
      serialNos.push_back(EditionOf().fields.serialNo(
          RecordView(block).subspan(i * record_.size(), record_.size())));
  }
  return serialNos;
}

void Report::ShowProgressLine() const {
  if (!request_.showStatus) return;
  const std::string writing = "Γράφω το "_cp + request_.unit.UnitName() + "...";
  request_.showStatus(Align(request_.periodTitle, 35, 'L') + Align(writing, 37, 'R'));
}

void Report::ProcessRecord(std::uint32_t recordIndex) {
  currentRecord_ = recordIndex;
  monthFile_->Seek(recordIndex);
  monthFile_->Read(std::span<std::uint8_t>(record_));
  employeeName_ = EditionOf().fields.fullName(record_);
  month_ = EditionOf().payComputation().Compute(record_, request_.period, request_.category);
  if (summary_.employeesComputed++ == 0) summary_.periodTitle = PeriodTitle(request_.period);
  Compute();
  if (HasGrossPay(month_)) AcceptRecord();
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

void Report::CountLine() {
  ++linesPrinted_;
  ++lineNumber_;
}

}  // namespace payroll
