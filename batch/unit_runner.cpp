#include "batch/unit_runner.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/exit_state.h"
#include "data/file_access.h"
#include "data/unit_code.h"
#include "data/unit_list.h"
#include "platform/paths.h"
#include "report/tax_statement.h"

namespace payroll {
namespace {

// The edition's computation, counting the months with gross pay: the engine lists exactly those
// employees, one line each.
class ListedCounter final : public PayComputation {
 public:
  explicit ListedCounter(PayComputation& pay) : pay_(pay) {}

  int Listed() const { return listed_; }

  void Init(PayPeriod period, StaffCategory category) override { pay_.Init(period, category); }
  void Compute(RecordView record) override {
    pay_.Compute(record);
    if (pay_.Items()[pay_.GrossItem()] > Real48()) ++listed_;
  }
  std::span<const Real48> Items() const override { return pay_.Items(); }
  std::string_view PeriodTitle() const override { return pay_.PeriodTitle(); }
  std::size_t GrossItem() const override { return pay_.GrossItem(); }
  std::size_t TaxItem() const override { return pay_.TaxItem(); }
  std::span<const std::size_t> MonthlyBaseItems() const override { return pay_.MonthlyBaseItems(); }

 private:
  PayComputation& pay_;
  int listed_ = 0;
};

void WriteStatement(const UnitJob& job, PayComputation& pay, UnitOutcome& outcome) {
  const UnitEntry& unit = outcome.unit;
  RequireSafeUnitCode(unit.UnitCode());
  ListedCounter counter(pay);
  TaxStatement statement({job.edition, counter, unit, job.period, job.options.category, {}},
                         job.options.profile);
  statement.Run(OpenMonthData(unit.FileCode(), job.edition.recordSize));
  outcome.employeesListed = counter.Listed();
  // The tax statement's print file, "PRINTS\CODE.for", as found whatever the case of its folder.
  outcome.printFile = ResolveProgramName(PrintFileName(unit.FileCode(), "for"));
}

std::string WhatOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return {};
  }
}

}  // namespace

UnitOutcome RunUnit(const UnitJob& job, PayComputation& pay, const UnitTable& units, int k) {
  UnitOutcome outcome;
  outcome.number = k;
  outcome.unit = TrimmedUnitName(units.Entry(k));
  try {
    WriteStatement(job, pay, outcome);
  } catch (const UnsafeUnitCode& e) {
    outcome.failure = UnsafeUnitCodeMessage(e.Code());
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    outcome.failure = ExitMessage(ExitStateOf(failure));
    outcome.detail = WhatOf(failure);
  }
  return outcome;
}

UnitRunner::UnitRunner(const UnitJob& job, const UnitTable& units, int workers)
    : job_(job), units_(units) {
  for (int w = 0; w < std::max(workers, 1); ++w) {
    computations_.push_back(job.edition.newPayComputation());
    freeWorkers_.push_back(computations_.size() - 1);
  }
}

std::u32string UnitRunner::FilesOf(int k) const {
  return FoldedCode(units_.Entry(k).FileCode());
}

bool UnitRunner::CanStart(int k) const {
  const std::u32string files = FilesOf(k);
  return !freeWorkers_.empty() &&
         std::none_of(running_.begin(), running_.end(),
                      [&files](const Running& unit) { return unit.files == files; });
}

void UnitRunner::Start(int k) {
  const std::size_t worker = freeWorkers_.back();
  freeWorkers_.pop_back();
  PayComputation& pay = *computations_[worker];
  running_.push_back({FilesOf(k), worker, std::async(std::launch::async, [this, &pay, k] {
                        return RunUnit(job_, pay, units_, k);
                      })});
}

UnitOutcome UnitRunner::Next() {
  Running unit = std::move(running_.front());
  running_.pop_front();
  UnitOutcome outcome = unit.outcome.get();
  freeWorkers_.push_back(unit.worker);
  return outcome;
}

}  // namespace payroll
