/*
 * Runs the statement's pipeline over a month file with the review itself as the only writer, and
 * keeps a short outcome for each order number instead of the figures. During that run, made by the
 * constructor, Take receives the computed records and Note counts them, numbers the lines and
 * collects the failures. Walk then reads the file again in file order, and Fill joins each record
 * to its listing and its failure or outcome. Both passes need the same file contents, since the
 * outcomes are found by order number.
 */
#include "analysis/unit_review.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "core/text.h"

namespace payroll {
namespace {

// Records read at once by a walk.
constexpr std::size_t kWalkBlockRecords = 256;
// A place for every 16-bit order number, 0 to 65535, so that the number itself is the index.
constexpr std::size_t kOrderNumbers = std::size_t{1} << 16;

RecordFailure FailureOf(const std::exception_ptr& failure) {
  return {ExitStateOf(failure), FailureDetail(failure)};
}

// A name as names compare: capitals without accents.
std::string Folded(std::string_view name) {
  // Folding byte by byte is enough, as code page 737 has one byte for each character.
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), UpCaseGreek);
  return folded;
}

std::optional<std::uint16_t> OrderNumberOf(std::string_view text) {
  std::uint16_t number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // The whole text must be a number that fits 16 bits: "42" gives 42, while "42a", "65536" and
  // "-1" give nothing and are then looked for as names.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return number;
}

std::string NameAt(RecordFile& file, const Edition& edition, std::uint32_t record) {
  std::vector<std::uint8_t> bytes(edition.recordSize);
  file.Seek(record);
  file.Read(std::span<std::uint8_t>(bytes));
  return edition.fields.fullName(bytes);
}

}  // namespace

UnitReview::UnitReview(const ReviewRequest& request, RecordFile& file)
    : edition_(request.edition), rules_(request.rules), outcomes_(kOrderNumbers) {
  StatementPipeline pipeline(file, edition_.fields);
  // StatementWriter is a private base, so this conversion is possible only inside the class.
  StatementWriter* const writer = this;
  pipeline.Run({request.pool, edition_, rules_, {}, true}, std::span(&writer, 1));
  listing_ = pipeline.TakeListing();
  // Note leaves the name empty. It is read once the run is over, because NameAt moves the file's
  // position.
  if (stop_) stop_->name = NameAt(file, edition_, stop_->record);
}

void UnitReview::Take(std::span<const ComputedRecord> block) {
  for (const ComputedRecord& record : block) Note(record);
}

void UnitReview::Note(const ComputedRecord& record) {
  // The records must come in statement order: the first failure seen becomes the stop, the lines
  // are numbered as they come, and Fill searches failures_ as sorted by order number.
  if (record.failure) {
    failures_.emplace_back(record.serialNo, FailureOf(record.failure));
    if (!stop_) stop_ = StatementStop{record.recordIndex, {}, failures_.back().second};
    return;
  }
  Outcome& outcome = outcomes_[record.serialNo];
  outcome.listed = record.listed;
  outcome.negativeBase = record.listed && record.figures.columns.MonthlyBase().IsNegative();
  // Counted on even after a failure; Fill hands the numbers out only when there is no stop.
  if (record.listed) outcome.line = ++lines_;
  withoutGrossPay_ += record.listed ? 0 : 1;
  negativeBases_ += outcome.negativeBase ? 1 : 0;
}

void UnitReview::Walk(RecordFile& file, bool withMonths,
                      const std::function<void(const RecordReview&)>& visit,
                      const std::function<bool(const RecordReview&)>& picks) const {
  const std::size_t size = edition_.recordSize;
  std::vector<std::uint8_t> block(kWalkBlockRecords * size);
  // The names of the records kept so far, for the repeats of their order numbers further on.
  std::vector<std::string> keptNames(PassedOver(Omission::kRepeatedOrderNumber) > 0 ? kOrderNumbers
                                                                                    : 0);
  file.Seek(0);
  RecordReview review;
  std::uint32_t position = 0;
  while (position < Records()) {
    const std::size_t count = file.ReadMany(block);
    // A file that has become shorter ends the walk early instead of looping for ever.
    if (count == 0) break;
    for (std::size_t i = 0; i < count && position < Records(); ++i, ++position) {
      const RecordView bytes(block.data() + i * size, size);
      review.record = position;
      Fill(bytes, review);
      // Done before the choice of `picks`, since a repeat further on may be picked when the record
      // it repeats was not.
      if (review.listing.omission == Omission::kRepeatedOrderNumber)
        review.keptName = keptNames[review.serialNo];
      else if (review.listing.omission == Omission::kNone && !keptNames.empty())
        keptNames[review.serialNo] = review.name;
      // Comes before the computation, so only picked records cost one; `picks` therefore sees no
      // month or figures.
      if (picks && !picks(review)) continue;
      if (withMonths && review.computed) {
        review.month = edition_.payComputation.Compute(bytes, rules_);
        review.figures = FiguresOf(edition_, *review.month, bytes);
      }
      // The same RecordReview serves every record, so a visitor must copy what it wants to keep.
      visit(review);
    }
  }
}

// Needs review.record set by the caller. Every other field is set or cleared before the first
// return, so that nothing stays from the record before.
void UnitReview::Fill(RecordView bytes, RecordReview& review) const {
  review.serialNo = edition_.fields.serialNo(bytes);
  review.name = edition_.fields.fullName(bytes);
  review.listing = listing_.Of(review.record, review.serialNo);
  review.keptName.clear();
  review.computed = review.listed = review.negativeBase = false;
  review.failure.reset();
  review.month.reset();
  review.figures.reset();
  review.line = 0;
  // The outcome under a repeated order number belongs to the record kept, so a record passed over
  // must not read it.
  if (review.listing.omission != Omission::kNone) return;
  const auto failed = std::ranges::lower_bound(failures_, review.serialNo, {},
                                               &std::pair<std::uint16_t, RecordFailure>::first);
  if (failed != failures_.end() && failed->first == review.serialNo) {
    review.failure = failed->second;
    return;
  }
  const Outcome& outcome = outcomes_[review.serialNo];
  review.computed = true;
  review.listed = outcome.listed;
  review.negativeBase = outcome.negativeBase;
  // After a stop the line stays 0 even for a listed record, which is how ReasonText knows it.
  if (!stop_) review.line = outcome.line;
}

EmployeeChoice::EmployeeChoice(std::string_view wanted)
    : number_(OrderNumberOf(wanted)), start_(Folded(wanted)) {}

bool EmployeeChoice::Picks(const RecordReview& record) const {
  // A number is compared with the order number only, never with the name. An empty choice is no
  // number, and every name starts with it, so it picks every record.
  return number_ ? record.serialNo == *number_ : Folded(record.name).starts_with(start_);
}

}  // namespace payroll
