#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/month_records.h"
#include "core/date_types.h"
#include "core/exit_state.h"
#include "report/edition.h"
#include "report/listing.h"
#include "report/statement_figures.h"

// What the statement does with every record of a unit's month file, and why: the same listing,
// pay computation and figures as the statement run, kept for each record instead of printed.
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
  // The month, when the statement computes the record and the computation ends normally.
  std::optional<PayMonth> month;
  std::optional<RecordFailure> failure;
  // The statement line's figures of the computed month.
  std::optional<StatementFigures> figures;
  // The record's line on the statement; 0 when it has none.
  std::uint16_t line = 0;

  bool Computed() const { return month.has_value(); }
  // Computed with gross pay: the statement gives it a line unless it is not written at all.
  bool Listed() const { return month && HasGrossPay(*month); }
};

struct UnitReview {
  std::vector<RecordReview> records;  // in file order
  // The record whose failure keeps the statement from being written: the first one failing in
  // statement order. No record has a line then.
  std::optional<std::uint32_t> failedRecord;
};

struct ReviewRequest {
  const Edition& edition;
  PayPeriod period;
  StaffCategory category;
};

// Every record reviewed as the statement takes them: the listing by order number, each record
// of it computed in statement order, the lines numbered.
UnitReview ReviewUnit(const ReviewRequest& request, const MonthRecords& records);

// Every record, in file order.
std::vector<std::uint32_t> AllRecords(const UnitReview& review);
// The records whose order number is `wanted`, when it is a number, else those whose name starts
// with it, whatever the case and accents (code page 737).
std::vector<std::uint32_t> RecordsOfEmployee(const UnitReview& review, std::string_view wanted);

}  // namespace payroll
