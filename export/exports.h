#pragma once

#include <map>
#include <string>
#include <vector>

#include "export/statement_sink.h"
#include "platform/files_output.h"
#include "report/edition.h"

// The spreadsheets of a statement run: one workbook with a sheet per written unit, and a CSV
// file per written unit, each a StatementSink.
namespace payroll {

// Host paths as the user typed them; empty for none.
struct ExportTargets {
  std::string workbook;      // the .xlsx file
  std::string csvDirectory;  // where CODE.csv goes, created when missing
};

// The workbook: its temporary file is created beside it at once.
class WorkbookSink final : public CollectingSink {
 public:
  WorkbookSink(std::string shown, const ChildrenColumn& childrenColumn);
  std::vector<std::string> Targets(const std::vector<std::string>& unitCodes) override;
  void Prepare() override;
  std::string Commit() override;
  std::string Abandon() const override;

 private:
  std::string shown_;
  const ChildrenColumn& childrenColumn_;
  OutputFile file_;
  bool prepared_ = false;
};

// The CSV files: the directory is created at once when missing.
class CsvSink final : public CollectingSink {
 public:
  CsvSink(std::string shown, const ChildrenColumn& childrenColumn);
  std::vector<std::string> Targets(const std::vector<std::string>& unitCodes) override;
  std::string Commit() override;
  std::string Abandon() const override;

 private:
  std::string shown_;
  std::string directory_;  // absolute
  const ChildrenColumn& childrenColumn_;
  std::map<std::string, std::string> fileOf_;  // unit code -> file name, fixed by Targets
};

// A sink for each target named, the workbook first.
StatementSinks SinksFor(const ExportTargets& targets, const ChildrenColumn& childrenColumn);

}  // namespace payroll
