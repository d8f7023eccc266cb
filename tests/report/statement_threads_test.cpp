// The statement computed on every processor is the statement computed on one thread: the same
// print file, the same lines told to a listener, and the same error when records fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/errors.h"
#include "editions/schools_edition.h"
#include "report/compute_pool.h"
#include "report/printer_profile.h"
#include "report/statement_pipeline.h"
#include "report/tax_statement.h"
#include "report/unit_statement.h"
#include "tests/report/run_support.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/edition_with.h"
#include "tests/support/generated_employees.h"

namespace payroll {
namespace {

using namespace literals;
using payroll::testing::NamesIn;
using payroll::testing::ReadAll;
using test::DataTree;
using test::Unit;

constexpr int kRecords = 5000;
constexpr std::uint16_t kOrderNumbers = 2500;

// The order numbers of the month file in file order: each of 1..2500 about twice, and every
// 101st record 0.
std::vector<std::uint16_t> OrderNumbers() {
  std::vector<std::uint16_t> serials(kRecords);
  for (int k = 0; k < kRecords; ++k)
    serials[k] = static_cast<std::uint16_t>(k % 101 == 0 ? 0 : 1 + k % kOrderNumbers);
  std::mt19937 random(5000);
  std::ranges::shuffle(serials, random);
  return serials;
}

// The schools computation, except that it stops the program at one order number and overflows
// at another.
class FailingPay final : public PayComputation {
 public:
  std::unique_ptr<const PeriodRules> RulesFor(PayPeriod period,
                                              StaffCategory category) const override {
    return kSchoolsEdition.payComputation.RulesFor(period, category);
  }
  PayMonth Compute(RecordView bytes, const PeriodRules& rules) const override {
    ++computed;
    const std::uint16_t serialNo = kSchoolsEdition.fields.serialNo(bytes);
    if (serialNo == stopAt) throw StopProgram(stop_code::kBadGrade);
    if (serialNo == overflowAt) throw RunError(error_code::kFloatingOverflow);
    return kSchoolsEdition.payComputation.Compute(bytes, rules);
  }

  std::uint16_t stopAt = 0;
  std::uint16_t overflowAt = 0;
  mutable std::atomic<int> computed = 0;
};

// A listed line as a writer besides the print file keeps it.
struct KeptLine {
  std::uint16_t lineNumber;
  std::uint32_t recordIndex;
  std::vector<std::uint8_t> record;
  std::string name;
  Real48 monthlyBase;
  Real48 taxWithheld;
  friend bool operator==(const KeptLine&, const KeptLine&) = default;
};

class LineKeeper final : public StatementWriter {
 public:
  LineKeeper(std::vector<KeptLine>& lines, const FailingPay& pay) : lines_(lines), pay_(pay) {}
  void Take(std::span<const ComputedRecord> block) override {
    if (computedBeforeFirst_ < 0) computedBeforeFirst_ = pay_.computed;
    for (const ComputedRecord& record : block) {
      if (!record.listed) continue;
      lines_.push_back({static_cast<std::uint16_t>(lines_.size() + 1),
                        record.recordIndex,
                        {record.record.begin(), record.record.end()},
                        std::string(record.name),
                        record.figures.columns.MonthlyBase(),
                        record.figures.taxWithheld});
    }
  }
  // How many records were computed when the first block came.
  int ComputedBeforeFirst() const { return computedBeforeFirst_; }

 private:
  std::vector<KeptLine>& lines_;
  const FailingPay& pay_;
  int computedBeforeFirst_ = -1;
};

class StatementThreadsTest : public ::testing::Test {
 protected:
  StatementThreadsTest() {
    std::mt19937 random(kRecords);
    for (const std::uint16_t serial : serials_)
      records_.push_back(GeneratedEmployee(serial, random));
    tree_.WriteMonthFile("U1", records_);
  }

  // A run with the given pool, and a writer that keeps the lines when given; the print file, or
  // the error.
  std::string Run(ComputePool& pool, LineKeeper* keeper = nullptr) {
    const std::unique_ptr<const PeriodRules> rules =
        pay_.RulesFor({12, 2024}, StaffCategory::kTeaching);
    const ReportRequest request{edition_, Unit("U1", "ΣΧΟΛΕΙΟ"_cp), *rules, {}, {}, pool};
    TaxStatement statement(request, BuildProfile(kDefaultPrinterType));
    std::vector<StatementWriter*> others;
    if (keeper != nullptr) others.push_back(keeper);
    pay_.computed = 0;
    try {
      WriteStatement(statement, RecordFile::Open("U1.eap", PayRecord::kSize), others);
    } catch (const StopProgram& e) {
      return "stop " + std::to_string(e.Code());
    } catch (const RunError& e) {
      return "error " + std::to_string(e.Code());
    }
    return ReadAll(tree_.Prints() / "U1.for");
  }

  // The first record of an order number.
  std::size_t FirstRecordOf(std::uint16_t serial) const {
    return static_cast<std::size_t>(std::ranges::find(serials_, serial) - serials_.begin());
  }

  DataTree tree_;
  FailingPay pay_;
  Edition edition_ = test::EditionWith(kSchoolsEdition, pay_);
  std::vector<std::uint16_t> serials_ = OrderNumbers();
  std::vector<PayRecord> records_;
};

TEST_F(StatementThreadsTest, EveryProcessorWritesWhatOneThreadWrites) {
  ComputePool none(0);
  ComputePool three(3);
  ComputePool every(ComputePool::HelpersBesideTheRun());
  std::vector<KeptLine> alone;
  std::vector<KeptLine> shared;
  LineKeeper aloneKeeper(alone, pay_);
  LineKeeper sharedKeeper(shared, pay_);
  const std::string oneThread = Run(none, &aloneKeeper);
  ASSERT_GT(payroll::testing::CrlfLines(oneThread).size(), 2000u) << oneThread.substr(0, 200);
  EXPECT_EQ(Run(every, &sharedKeeper), oneThread);
  EXPECT_EQ(Run(three), oneThread);
  EXPECT_EQ(Run(every), oneThread);
  ASSERT_GT(alone.size(), 2000u);
  EXPECT_EQ(shared, alone);
  for (std::size_t k = 0; k < alone.size(); ++k) {
    EXPECT_EQ(alone[k].lineNumber, k + 1);
    EXPECT_EQ(alone[k].recordIndex, FirstRecordOf(records_[alone[k].recordIndex].SerialNo()));
  }
}

// The writers get the statement block by block while the rest is computed: memory is bounded by
// the blocks in flight, not by the unit.
TEST_F(StatementThreadsTest, TheFirstLinesAreWrittenBeforeTheLastRecordsAreComputed) {
  ComputePool none(0);
  ComputePool three(3);
  for (ComputePool* pool : {&none, &three}) {
    std::vector<KeptLine> lines;
    LineKeeper keeper(lines, pay_);
    Run(*pool, &keeper);
    EXPECT_GT(keeper.ComputedBeforeFirst(), 0);
    EXPECT_LT(keeper.ComputedBeforeFirst(), kOrderNumbers / 2) << pool->Workers();
    EXPECT_EQ(pay_.computed, kOrderNumbers);
  }
}

// The record that fails first in the file is not the first in order of order number: that one
// decides the error, however far ahead the others were computed, and no print file is written.
TEST_F(StatementThreadsTest, TheFirstFailureInStatementOrderEndsTheRun) {
  // The order number met last in the file, and a higher one met near its start.
  std::uint16_t late = 1;
  for (std::uint16_t serial = 1; serial <= kOrderNumbers; ++serial)
    if (FirstRecordOf(serial) > FirstRecordOf(late)) late = serial;
  std::uint16_t early = kOrderNumbers;
  for (std::uint16_t serial = late + 1; serial <= kOrderNumbers; ++serial)
    if (FirstRecordOf(serial) < FirstRecordOf(early)) early = serial;
  ASSERT_LT(late, early);
  ASSERT_LT(FirstRecordOf(early), kRecords / 10);
  ASSERT_GT(FirstRecordOf(late), kRecords / 2);
  pay_.stopAt = late;
  pay_.overflowAt = early;
  tree_.WriteDataFile("PRINTS/U1.for", "earlier statement");
  ComputePool none(0);
  ComputePool every(ComputePool::HelpersBesideTheRun());
  for (ComputePool* pool : {&none, &every}) {
    EXPECT_EQ(Run(*pool), "stop 10");
    EXPECT_EQ(ReadAll(tree_.Prints() / "U1.for"), "earlier statement");
    EXPECT_EQ(NamesIn(tree_.Prints()), std::vector<std::string>{"U1.for"});
  }
  pay_.stopAt = 0;
  EXPECT_EQ(Run(every), "error 205");
  EXPECT_EQ(ReadAll(tree_.Prints() / "U1.for"), "earlier statement");
}

}  // namespace
}  // namespace payroll
