#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "data/record_file.h"
#include "report/compute_pool.h"
#include "report/edition.h"
#include "report/listing.h"
#include "report/statement_figures.h"

// The one way a unit's month file becomes a statement: the file is listed first (which records
// are computed, which are passed over and why), then the records computed are read again by
// position and computed in statement order, block by block on the pool, and each block goes to
// every writer of the run in turn while the next ones are computed. Memory is bounded by the
// blocks in flight, whatever the size of the month file.
namespace payroll {

// A record the pipeline computed, as its writers see it while its block is handed to them.
struct ComputedRecord {
  std::uint32_t recordIndex = 0;  // the record's position in the month file
  std::uint16_t serialNo = 0;
  bool listed = false;         // with gross pay: it has a line
  RecordView record;           // the record as read
  std::string_view name;       // surname and first name in full; empty unless listed
  StatementFigures figures{};  // of a listed record
  std::string_view lineText;   // the text of a listed record's line after its number, if asked
  // Why the computation failed; null when it did not. Writers see failures only when the work
  // asks to go past them.
  std::exception_ptr failure;
};

// What the run does with the blocks: print file, explanation, check, spreadsheets.
class StatementWriter {
 public:
  virtual ~StatementWriter() = default;
  // The next block of computed records, in statement order, on the thread that runs the pipeline.
  virtual void Take(std::span<const ComputedRecord> block) = 0;
};

// What the records are computed with.
struct PipelineWork {
  ComputePool& pool;  // computes besides the thread that runs the pipeline
  const Edition& edition;
  const PeriodRules& rules;  // of the edition's computation, for the period and category
  // Appends a listed record's line text after its number; may be empty. Called on any thread.
  std::function<void(std::string_view name, const StatementFigures& figures, std::string& out)>
      lineText;
  // Whether the records after one whose computation failed are computed and handed on too: a
  // statement stops there, a check reports every failure.
  bool pastFailure = false;
};

class StatementPipeline {
 public:
  // Lists the month file from its start to its end; a failure of the file is a RunError.
  StatementPipeline(RecordFile& file, const RecordFields& fields);

  const Listing& Listed() const { return listing_; }

  // Computes the records the listing keeps and hands every block to each writer in turn. Unless
  // the work goes past failures, it stops at the first record in statement order whose
  // computation fails, once the writers have the records before it, and throws that failure.
  // What a writer throws ends the run too.
  void Run(const PipelineWork& work, std::span<StatementWriter* const> writers) const;
  // The listing, for a caller that keeps it; the pipeline has none then.
  Listing TakeListing() { return std::move(listing_); }

 private:
  const RecordFile& file_;
  Listing listing_;
};

}  // namespace payroll
