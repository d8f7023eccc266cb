#include "export/exports.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include "export/column_headings.h"
#include "export/csv_text.h"
#include "export/unit_names.h"
#include "export/workbook.h"
#include "platform/directories.h"
#include "platform/files_errors.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;

// An absolute path, so that the targets stay the same whatever directory the run is in.
std::string Absolute(const std::string& path) {
  return path.empty() ? path : fs::absolute(path).string();
}

void RequireDirectory(const std::string& path) {
  std::error_code failed;
  fs::create_directories(path, failed);
  if (failed) ThrowFileError(failed.value(), FileOperation::kDirectory, path);
  if (!fs::is_directory(path, failed)) ThrowFileError(ENOTDIR, FileOperation::kDirectory, path);
  RequireWritableDirectory(path);
}

}  // namespace

StatementExport::StatementExport(ExportTargets targets, const ChildrenColumn& childrenColumn)
    : targets_{Absolute(targets.workbook), Absolute(targets.csvDirectory)},
      childrenColumn_(childrenColumn) {
  if (!targets_.csvDirectory.empty()) RequireDirectory(targets_.csvDirectory);
  if (targets_.workbook.empty()) return;
  workbook_ = OutputFile::Create(targets_.workbook);
}

void StatementExport::Add(UnitRows unit) {
  units_.push_back(std::move(unit));
}

int StatementExport::WriteCsvFiles() const {
  const std::vector<std::string> headings = ExportHeadings(childrenColumn_);
  const std::vector<std::string> names = CsvFileNames(units_);
  for (std::size_t k = 0; k < units_.size(); ++k) {
    OutputFile file = OutputFile::Create((fs::path(targets_.csvDirectory) / names[k]).string());
    file.Write(CsvText(units_[k], headings));
    file.Commit();
  }
  return static_cast<int>(units_.size());
}

ExportSummary StatementExport::Write() {
  ExportSummary summary;
  if (units_.empty()) return summary;
  if (workbook_) {
    workbook_->Write(WorkbookBytes(units_, childrenColumn_));
    workbook_->Commit();
    summary.sheets = static_cast<int>(units_.size());
  }
  if (!targets_.csvDirectory.empty()) summary.csvFiles = WriteCsvFiles();
  return summary;
}

}  // namespace payroll
