#include "analysis/unit_review.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <numeric>

#include "core/text.h"

namespace payroll {
namespace {

std::vector<std::uint16_t> OrderNumbers(const Edition& edition, const MonthRecords& records) {
  std::vector<std::uint16_t> serialNos(records.Count());
  for (std::size_t k = 0; k < records.Count(); ++k)
    serialNos[k] = edition.fields.serialNo(records.At(k));
  return serialNos;
}

// Computes one record of the statement's listing; a failure is kept, not thrown.
void Compute(const ReviewRequest& request, RecordView bytes, RecordReview& review) {
  try {
    review.month =
        request.edition.payComputation().Compute(bytes, request.period, request.category);
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    review.failure = RecordFailure{ExitStateOf(failure), FailureDetail(failure)};
    return;
  }
  review.figures = FiguresOf(request.edition, *review.month, bytes);
}

// A name as names compare: capitals without accents.
std::string Folded(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), UpCaseGreek);
  return folded;
}

std::optional<std::uint16_t> OrderNumberOf(std::string_view text) {
  std::uint16_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

}  // namespace

UnitReview ReviewUnit(const ReviewRequest& request, const MonthRecords& records) {
  const Edition& edition = request.edition;
  const Listing listing = ListByOrderNumber(OrderNumbers(edition, records));
  UnitReview unit;
  unit.records.resize(records.Count());
  for (std::uint32_t k = 0; k < records.Count(); ++k) {
    RecordReview& review = unit.records[k];
    review.record = k;
    review.listing = listing.records[k];
    review.serialNo = review.listing.serialNo;
    review.name = edition.fields.fullName(records.At(k));
  }
  std::uint16_t line = 0;
  for (const std::uint32_t k : listing.order) {
    RecordReview& review = unit.records[k];
    Compute(request, records.At(k), review);
    if (review.failure && !unit.failedRecord) unit.failedRecord = k;
    if (review.Listed()) review.line = ++line;
  }
  if (unit.failedRecord)
    for (RecordReview& review : unit.records) review.line = 0;
  return unit;
}

std::vector<std::uint32_t> AllRecords(const UnitReview& review) {
  std::vector<std::uint32_t> all(review.records.size());
  std::iota(all.begin(), all.end(), 0u);
  return all;
}

std::vector<std::uint32_t> RecordsOfEmployee(const UnitReview& review, std::string_view wanted) {
  const std::optional<std::uint16_t> number = OrderNumberOf(wanted);
  const std::string start = Folded(wanted);
  std::vector<std::uint32_t> found;
  for (const RecordReview& record : review.records)
    if (number ? record.serialNo == *number : Folded(record.name).starts_with(start))
      found.push_back(record.record);
  return found;
}

}  // namespace payroll
