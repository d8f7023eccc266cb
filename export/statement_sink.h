#pragma once

#include <exception>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/statement_rows.h"

// Where a statement run sends its rows besides the print files: a workbook, CSV files. A sink is
// made before the run, so that a target that cannot be written is found before the statements
// are, and replaces its target only in Commit, once every unit asked for has ended.
namespace payroll {

class StatementSink {
 public:
  virtual ~StatementSink() = default;

  // The host paths the sink replaces if the units of these codes (code page 737, as stored, in
  // the order of the run) are all written, so that the run can compare them with its other files
  // before anything is written. Asked once, before the first unit begins: the names are fixed
  // then, whichever of the units are written in the end. RunError for a target that cannot be
  // replaced, as a directory or a pipe by its name.
  virtual std::vector<std::string> Targets(const std::vector<std::string>& unitCodes) = 0;

  // A unit begins: its code, name and period, with the rows known so far (often none).
  virtual void StartUnit(UnitRows unit) = 0;
  // A block of the unit started last, in statement order.
  virtual void AddRows(std::span<const StatementRow> rows) = 0;
  // The unit started last is not written after all: it gets no sheet and no file.
  virtual void DropUnit() = 0;
  // The part of Commit that replaces nothing and can take long (the workbook is put together
  // beside its target), so that a stop asked for meanwhile can still leave every target as it
  // was. Commit does it when it was not done. RunError with the DOS code of the fault.
  virtual void Prepare() {}
  // Writes the target whole and returns the line (UTF-8) that says what it became. RunError with
  // the DOS code of the fault, or CommitFailed from a sink of several files.
  virtual std::string Commit() = 0;
  // The line of a run stopped before its end, which leaves the target as it was.
  virtual std::string Abandon() const = 0;
};

using StatementSinks = std::vector<std::unique_ptr<StatementSink>>;

// A Commit that failed on one of its sink's files: what() is the sink's account (UTF-8) of how
// many it had replaced by then, which stay replaced, and Fault() the failure itself.
class CommitFailed : public std::runtime_error {
 public:
  CommitFailed(const std::string& account, std::size_t replaced, std::exception_ptr fault)
      : std::runtime_error(account), replaced_(replaced), fault_(std::move(fault)) {}
  std::size_t Replaced() const { return replaced_; }
  const std::exception_ptr& Fault() const { return fault_; }

 private:
  std::size_t replaced_;
  std::exception_ptr fault_;
};

// A sink that keeps the units' rows until Commit, as a workbook's sheet names and the CSV files'
// names depend on every unit of the run.
class CollectingSink : public StatementSink {
 public:
  void StartUnit(UnitRows unit) final { units_.push_back(std::move(unit)); }
  void AddRows(std::span<const StatementRow> rows) final {
    units_.back().rows.insert(units_.back().rows.end(), rows.begin(), rows.end());
  }
  void DropUnit() final { units_.pop_back(); }

 protected:
  const std::vector<UnitRows>& Units() const { return units_; }

 private:
  std::vector<UnitRows> units_;
};

}  // namespace payroll
