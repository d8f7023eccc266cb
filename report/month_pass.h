#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date_types.h"
#include "data/record_file.h"
#include "report/compute_pool.h"
#include "report/edition.h"
#include "report/listing.h"
#include "report/statement_figures.h"

// One pass over a month file: its records read once, block by block, and each record that the
// listing computes computed as soon as its block is read, by the run's thread and the shared
// compute pool together. What the statement needs of each computed employee is kept for writing
// in statement order.
namespace payroll {

// What a pass computes for every record it keeps.
struct PassWork {
  ComputePool& pool;  // computes besides the thread that reads
  const Edition& edition;
  const PeriodRules& rules;  // of the edition's computation, for the period and category
  // Appends the text of an employee line after its number; may be empty. Called on any thread.
  std::function<void(std::string_view name, const StatementFigures& figures, std::string& out)>
      appendLineText;
  // Whether to keep every listed employee's record, name and figures.
  bool keepDetails = false;
  // Whether the records after one whose computation failed are computed too: a statement stops
  // there, a check reports every failure.
  bool pastFailure = false;
};

// A listed employee as it is kept for a listener.
struct ListedDetails {
  std::vector<std::uint8_t> record;
  std::string name;
  StatementFigures figures;
};

// A computed employee, in statement order.
struct ComputedEmployee {
  std::uint32_t recordIndex;
  std::uint16_t serialNo;
  bool listed;                   // with gross pay: it has a line
  bool negativeBase;             // listed with a monthly base below 0
  std::string_view text;         // the line text after its number
  const ListedDetails* details;  // when the work keeps them, for a listed employee
  // Why the computation failed; empty when it did not. A record after the first failure in
  // statement order is not computed unless the work asks for it.
  const std::exception_ptr& failure;
};

class MonthPass {
 public:
  // Reads the file from its position to its end and computes. A failure of the file is thrown
  // here; a failure of a record's computation waits for its turn in statement order.
  MonthPass(RecordFile& file, const PassWork& work);
  MonthPass(const MonthPass&) = delete;
  MonthPass& operator=(const MonthPass&) = delete;
  ~MonthPass();

  std::uint64_t RecordsRead() const;
  std::uint64_t EmployeesComputed() const { return order_.size(); }
  // The records passed over for the reason given.
  std::uint32_t PassedOver(Omission omission) const;

  // Hands every computed employee to `visit` in statement order.
  void InStatementOrder(const std::function<void(const ComputedEmployee&)>& visit) const;
  // The listing of the file read; once taken, the pass has none.
  Listing TakeListing() { return std::move(listing_); }

  struct Blocks;  // the blocks read and what their computation left

 private:
  std::shared_ptr<Blocks> blocks_;
  Listing listing_;
  std::vector<std::uint32_t> order_;
  std::array<std::uint32_t, 3> passedOver_{};  // by Omission
};

}  // namespace payroll
