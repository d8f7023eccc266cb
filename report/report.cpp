#include "report/report.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/cp737.h"
#include "core/errors.h"
#include "core/text.h"
#include "data/unit_code.h"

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

Report::Report(ReportSettings settings, std::string_view fileExtension)
    : settings_(std::move(settings)),
      fileExtension_(fileExtension),
      record_(settings_.edition.recordSize) {
  Init();
}

void Report::Init() {
  currentRecord_ = 0;
}

void Report::Run(RecordFile monthFile) {
  OutputFile companion = OpenXmlFile(CompanionBaseName());
  OutputFile print = OpenOutputFile(PrintFileName(settings_.unit.FileCode(), fileExtension_));
  printFile_ = &print;
  const ScopeExit forget([this] {
    printFile_ = nullptr;
    pending_.clear();
  });
  RunOrdered(monthFile);
  Flush();
  print.Commit();
  companion.Commit();
}

std::string Report::CompanionBaseName() const {
  const std::string code = settings_.unit.UnitCode();
  RequireSafeUnitCode(code);
  return settings_.edition.companionBaseName({code, settings_.period.year, settings_.category});
}

void Report::RunOrdered(RecordFile& monthFile) {
  ShowProgressLine();
  tree_.Clear();
  monthFile_ = &monthFile;
  const ScopeExit release([this] {
    tree_.Clear();
    monthFile_->Close();
    monthFile_ = nullptr;
  });
  ListRecords(monthFile);
  BeginReport();
  linesPrinted_ = 0;
  lineNumber_ = 0;
  VisitInOrder(tree_.Root());
  EndReport();
}

void Report::ListRecords(RecordFile& monthFile) {
  // The records pass through the record buffer one by one; they are fetched from the file a
  // block at a time.
  std::vector<std::uint8_t> block(kReadBlockRecords * record_.size());
  while (const std::size_t count = monthFile.ReadMany(block)) {
    const std::uint64_t next = monthFile.Position() - count;
    for (std::size_t i = 0; i < count; ++i) {
      const auto start = block.begin() + static_cast<std::ptrdiff_t>(i * record_.size());
      std::copy_n(start, record_.size(), record_.begin());
      if (EditionOf().fields.serialNo(record_) != 0) InsertOrdered(next + i + 1);
    }
  }
}

void Report::ShowProgressLine() const {
  if (!settings_.showStatus) return;
  const std::string writing = "Γράφω το "_cp + settings_.unit.UnitName() + "...";
  settings_.showStatus(Align(settings_.pay.PeriodTitle(), 35, 'L') + Align(writing, 37, 'R'));
}

void Report::InsertOrdered(std::uint64_t position) {
  if (position == 0 || position > std::numeric_limits<std::uint32_t>::max())
    throw RunError(error_code::kRangeCheck);
  tree_.Insert(EditionOf().fields.serialNo(record_), static_cast<std::uint32_t>(position - 1));
}

void Report::VisitInOrder(const OrderNode* node) {
  if (node == nullptr) return;
  VisitInOrder(node->left);
  ProcessRecord(node->recordIndex);
  VisitInOrder(node->right);
}

void Report::ProcessRecord(std::uint32_t recordIndex) {
  currentRecord_ = recordIndex;
  monthFile_->Seek(recordIndex);
  monthFile_->Read(std::span<std::uint8_t>(record_));
  employeeName_ = EditionOf().fields.fullName(record_);
  Compute();
  if (HasGrossPay()) AcceptRecord();
}

bool Report::HasGrossPay() const {
  const PayComputation& pay = settings_.pay;
  return pay.Items()[pay.GrossItem()] > Real48();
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
