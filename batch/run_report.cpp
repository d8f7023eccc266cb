/*
 * Turns the events of a statement run into UTF-8 lines and keeps a progress bar below them.
 * BatchReport prints the start line, then a line per finished unit, then the summary, while
 * ProgressBar redraws one terminal line through a carriage return and an erase sequence. The bar
 * is cleared before a line is printed and drawn again after it, because both streams may lead to
 * the same terminal.
 */
#include "batch/run_report.h"

#include <utility>

#include "analysis/review_text.h"
#include "core/cp737.h"
#include "core/text.h"
#include "platform/standard_streams.h"

namespace payroll {
namespace {

constexpr int kCodeWidth = 10;
constexpr int kNameWidth = 25;
// Erases the rest of a terminal line.
constexpr TerminalControl kClearLine{"\r\x1b[K"};

std::string Employees(int count) {
  return std::to_string(count) + (count == 1 ? " εργαζόμενος" : " εργαζόμενοι");
}

}  // namespace

// The columns are counted in characters before the text becomes UTF-8.
std::string UnitLine(int number, const UnitEntry& unit) {
  // The padding must come before the conversion: in code page 737 a Greek letter is one byte, in
  // UTF-8 two, so widths counted in bytes would no longer line up.
  return cp737::ToUtf8(LongToStr(number, 3) + " " +
                       Align(TrimRight(unit.UnitCode()), kCodeWidth, 'L') + " " +
                       Align(TrimRight(unit.UnitName()), kNameWidth, 'L'));
}

std::string StartLine(int unitCount, PayPeriod period) {
  return "Περίοδος " + cp737::ToUtf8(PeriodName(period.month)) + " " + std::to_string(period.year) +
         " · υπηρεσίες " + std::to_string(unitCount);
}

std::string OutcomeLine(const UnitOutcome& outcome) {
  std::string line = UnitLine(outcome.number, outcome.unit) + "  ";
  if (outcome.Written()) {
    line += Employees(outcome.employeesListed) + "  " + outcome.printFile;
    if (outcome.findings.Total() > 0)
      line += "  ευρήματα: " + CountsText(outcome.findings) + " (δείτε --check)";
    return line;
  }
  // `failure` is code page 737 text and is converted; `detail` is appended as it stands.
  line += "παραλείφθηκε: " + cp737::ToUtf8(outcome.failure);
  if (!outcome.detail.empty()) line += " (" + outcome.detail + ")";
  return line;
}

std::string SummaryLine(const BatchSummary& summary) {
  std::string line = "Καταστάσεις " + std::to_string(summary.chosen) + " · γράφτηκαν " +
                     std::to_string(summary.written) + " · με λάθος " +
                     std::to_string(summary.failed);
  // With 5 chosen, 2 written and 1 failed, 2 did not run; the number is shown only for a stopped
  // run.
  const int notRun = summary.chosen - summary.written - summary.failed;
  if (summary.stopped) line += " · διακοπή, δεν έτρεξαν " + std::to_string(notRun);
  return line;
}

void ProgressBar::Show(int done, std::string_view text) {
  // Whole cells, rounded down: 12 of 50 fills 12 * 30 / 50 = 7. A total of 0 gives a full bar
  // instead of a division by zero.
  const int filled = total_ > 0 ? done * kWidth / total_ : kWidth;
  std::string bar;
  for (int i = 0; i < kWidth; ++i) bar += i < filled ? "█" : "░";
  out_ << kClearLine << "[" << bar << "] " << done << "/" << total_ << " " << text << std::flush;
  shown_ = true;
}

void ProgressBar::Clear() {
  // Without a bar on the line, no control sequence is sent.
  if (!shown_) return;
  out_ << kClearLine << std::flush;
  shown_ = false;
}

BatchReport::BatchReport(std::ostream& lines, std::ostream* progress,
                         std::function<bool()> stopRequested)
    : lines_(lines), progressStream_(progress), stopRequested_(std::move(stopRequested)) {}

void BatchReport::Starting(const std::vector<int>& units, PayPeriod period) {
  lines_ << StartLine(static_cast<int>(units.size()), period) << "\n" << std::flush;
  if (progressStream_ != nullptr && units.size() > 1) {
    bar_ = std::make_unique<ProgressBar>(*progressStream_, static_cast<int>(units.size()));
    bar_->Show(0, "");
  }
}

void BatchReport::Finished(const UnitOutcome& outcome) {
  // Skipped units count too, so the bar reaches its total when every unit has been reported.
  ++done_;
  if (bar_) bar_->Clear();
  lines_ << OutcomeLine(outcome) << "\n" << std::flush;
  if (bar_) bar_->Show(done_, cp737::ToUtf8(TrimRight(outcome.unit.UnitCode())));
}

bool BatchReport::StopRequested() {
  return stopRequested_ && stopRequested_();
}

void BatchReport::Finish(const BatchSummary& summary) {
  if (bar_) bar_->Clear();
  lines_ << SummaryLine(summary) << "\n" << std::flush;
}

}  // namespace payroll
