#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/date_types.h"
#include "core/exit_state.h"
#include "data/record_file.h"
#include "report/compute_pool.h"
#include "report/edition.h"
#include "report/listing.h"
#include "report/statement_figures.h"
#include "report/statement_pipeline.h"

// What the statement does with every record of a unit's month file, and why: the same listing,
// pay computation and figures as the statement run, kept for each order number instead of
// printed, so that the records can be shown one by one in file order.
namespace payroll {

// A computation that ended with a stop code or a run-time error.
struct RecordFailure {
  ExitState state;
  std::string detail;  // the host's explanation (UTF-8), may be empty
};

struct RecordReview {
  std::uint32_t record = 0;  // position in the month file
  std::uint16_t serialNo = 0;
  std::string name;  // surname and first name (code page 737)
  RecordListing listing;
  std::string keptName;       // for a repeated order number: the name of the record kept
  bool computed = false;      // the statement computes it and the computation ends normally
  bool listed = false;        // computed with gross pay: it has a line unless nothing is written
  bool negativeBase = false;  // listed with a monthly base below 0
  std::optional<RecordFailure> failure;
  // The computed month and its statement line's figures, when the walk asks for them.
  std::optional<PayMonth> month;
  std::optional<StatementFigures> figures;
  // The record's line on the statement; 0 when it has none.
  std::uint16_t line = 0;

  bool Computed() const { return computed; }
  bool Listed() const { return listed; }
};

struct ReviewRequest {
  const Edition& edition;
  // The pay period and staff category as the edition's computation built them, once for the run;
  // they outlive the review.
  const PeriodRules& rules;
  ComputePool& pool;  // computes besides the thread that reads
};

// The record whose failure keeps the statement from being written: the first one failing in
// statement order. No record has a line then.
struct StatementStop {
  std::uint32_t record = 0;
  std::string name;
  RecordFailure failure;
};

// A unit's month file as the statement computes it, kept by order number: its size is the same
// whatever the number of records.
class UnitReview : private StatementWriter {
 public:
  // Reads the month file from its start to its end and computes every record the statement
  // computes, block by block on the pool, past a failure too.
  UnitReview(const ReviewRequest& request, RecordFile& file);

  std::uint32_t Records() const { return listing_.Records(); }
  const std::optional<StatementStop>& Stop() const { return stop_; }
  std::uint32_t PassedOver(Omission omission) const { return listing_.PassedOver(omission); }
  std::uint32_t WithoutGrossPay() const { return withoutGrossPay_; }
  std::uint32_t NegativeBases() const { return negativeBases_; }
  std::size_t Failures() const { return failures_.size(); }

  // Reads the month file again from its start and hands the records that `picks` picks (every
  // record when it is empty) to `visit` in file order. `withMonths` computes again the months of
  // the records computed, for a caller that shows them.
  void Walk(RecordFile& file, bool withMonths,
            const std::function<void(const RecordReview&)>& visit,
            const std::function<bool(const RecordReview&)>& picks = {}) const;

 private:
  struct Outcome {
    std::uint16_t line = 0;
    bool listed = false;
    bool negativeBase = false;
  };

  void Take(std::span<const ComputedRecord> block) override;
  void Note(const ComputedRecord& record);
  void Fill(RecordView bytes, RecordReview& review) const;

  const Edition& edition_;
  const PeriodRules& rules_;
  Listing listing_;
  std::vector<Outcome> outcomes_;                                  // by order number
  std::vector<std::pair<std::uint16_t, RecordFailure>> failures_;  // by order number, ascending
  std::optional<StatementStop> stop_;
  std::uint16_t lines_ = 0;
  std::uint32_t withoutGrossPay_ = 0;
  std::uint32_t negativeBases_ = 0;
};

// The records a --employee choice picks: those whose order number is `wanted`, when it is a
// number, else those whose name starts with it, whatever the case and accents (code page 737).
class EmployeeChoice {
 public:
  explicit EmployeeChoice(std::string_view wanted);
  bool Picks(const RecordReview& record) const;

 private:
  std::optional<std::uint16_t> number_;
  std::string start_;
};

}  // namespace payroll
