#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "batch/statement_run.h"

// What a statement run without the screen tells its user, in UTF-8: a line with the pay period,
// one line per unit, a summary, and a progress bar on a terminal.
namespace payroll {

// A unit's number, code and name in fixed columns: "  1 9051001    1ο Γυμνάσιο Άρτας".
std::string UnitLine(int number, const UnitEntry& unit);
// "Περίοδος ΔΕΚΕΜΒΡΙΟΣ 2024 · υπηρεσίες 3".
std::string StartLine(int unitCount, PayPeriod period);
// The unit's line, then the employees listed and the file written, or the message of its
// failure: "  1 9051001    1ο Γυμνάσιο Άρτας          7 εργαζόμενοι  PRINTS/9051001.for".
std::string OutcomeLine(const UnitOutcome& outcome);
std::string SummaryLine(const BatchSummary& summary);

// A bar redrawn in place on one terminal line.
class ProgressBar {
 public:
  static constexpr int kWidth = 30;

  ProgressBar(std::ostream& out, int total) : out_(out), total_(total) {}
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // "[██████░░░…]  12/50" with the text after it.
  void Show(int done, std::string_view text);
  // Erases the bar's line.
  void Clear();

 private:
  std::ostream& out_;
  int total_;
  bool shown_ = false;
};

// Writes the lines to one stream and, when given a second one, the bar there for runs of more
// than one unit. A stop is asked of `stopRequested` when it is set.
class BatchReport final : public BatchObserver {
 public:
  BatchReport(std::ostream& lines, std::ostream* progress, std::function<bool()> stopRequested);

  void Starting(const std::vector<int>& units, PayPeriod period) override;
  void Finished(const UnitOutcome& outcome) override;
  bool StopRequested() override;
  // The summary; the bar is gone by then.
  void Finish(const BatchSummary& summary);

 private:
  std::ostream& lines_;
  std::ostream* progressStream_;
  std::function<bool()> stopRequested_;
  std::unique_ptr<ProgressBar> bar_;
  int done_ = 0;
};

}  // namespace payroll
