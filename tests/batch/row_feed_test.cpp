// The rows of a statement run reach the sinks block by block as the units are written, one unit
// after another in the order of the run, whatever order the blocks of units side by side come in.
#include "batch/row_feed.h"

#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "batch/statement_run.h"
#include "editions/schools_edition.h"
#include "platform/clock.h"
#include "tests/report/run_support.h"
#include "tests/support/generated_employees.h"
#include "tests/support/table_test.h"

namespace payroll {
namespace {

// Writes down what a sink is told: "start CODE n", "add n" (n the number of rows), "drop", and
// keeps the line numbers of every row in the order they came.
class RecordingSink final : public StatementSink {
 public:
  RecordingSink(std::vector<std::string>& calls, std::vector<int>& lines)
      : calls_(calls), lines_(lines) {}
  std::vector<std::string> Targets(const std::vector<std::string>&) override { return {}; }
  void StartUnit(UnitRows unit) override {
    calls_.push_back("start " + unit.unitCode + " " + std::to_string(unit.rows.size()));
    Keep(unit.rows);
  }
  void AddRows(std::span<const StatementRow> rows) override {
    calls_.push_back("add " + std::to_string(rows.size()));
    Keep(rows);
  }
  void DropUnit() override { calls_.emplace_back("drop"); }
  std::string Commit() override { return {}; }
  std::string Abandon() const override { return {}; }

 private:
  void Keep(std::span<const StatementRow> rows) {
    for (const StatementRow& row : rows) lines_.push_back(row.lineNumber);
  }
  std::vector<std::string>& calls_;
  std::vector<int>& lines_;
};

// A feed of one recording sink, for December 2024.
struct RecordedFeed {
  RecordedFeed() {
    sinks.push_back(std::make_unique<RecordingSink>(calls, lines));
    feed.Starting({12, 2024});
  }
  std::vector<std::string> calls;
  std::vector<int> lines;
  StatementSinks sinks;
  RowFeed feed{sinks};
};

std::vector<StatementRow> Rows(int from, int to) {
  std::vector<StatementRow> rows;
  for (int k = from; k <= to; ++k) rows.push_back({static_cast<std::uint16_t>(k), {}, {}, 0, {}});
  return rows;
}

// One step of a run: unit k starts (rows -1), ends written (0) or not (-2), or adds rows
// first..last of its statement.
struct Step {
  int unit;
  int first;
  int last = 0;
};
constexpr int kStart = -1;
constexpr int kWritten = 0;
constexpr int kSkipped = -2;

struct FeedCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> calls;
  friend void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }
};

class RowFeedTest : public ::testing::TestWithParam<FeedCase> {};

TEST_P(RowFeedTest, TellsTheSinksUnitByUnit) {
  RecordedFeed recorded;
  RowFeed& feed = recorded.feed;
  for (const Step& step : GetParam().steps) {
    UnitEntry unit;
    unit.Set(UnitEntry::kUnitCode, std::to_string(1000 + step.unit));
    if (step.first == kStart)
      feed.Started(step.unit, unit);
    else if (step.first == kWritten || step.first == kSkipped)
      feed.Ended(step.unit, step.first == kWritten);
    else
      feed.Add(step.unit, Rows(step.first, step.last));
  }
  EXPECT_EQ(recorded.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RowFeedTest,
    ::testing::Values(
        FeedCase{"TheEarliestUnitGoesThroughAtOnceTheNextWaitsItsTurn",
                 {{1, kStart},
                  {2, kStart},
                  {1, 1, 2},
                  {2, 1, 3},
                  {1, 3, 3},
                  {1, kWritten},
                  {2, 4, 4},
                  {2, kWritten}},
                 {"start 1001 2", "add 1", "start 1002 3", "add 1"}},
        FeedCase{"AUnitThatFailsAfterItsFirstBlocksIsDropped",
                 {{1, kStart}, {1, 1, 5}, {1, kSkipped}, {2, kStart}, {2, 1, 1}, {2, kWritten}},
                 {"start 1001 5", "drop", "start 1002 1"}},
        FeedCase{"AWaitingUnitThatFailsIsDroppedOnceItBegins",
                 {{1, kStart}, {2, kStart}, {2, 1, 2}, {1, kWritten}, {2, kSkipped}},
                 {"start 1001 0", "start 1002 2", "drop"}},
        FeedCase{"AUnitNeverStartedIsNoConcern",
                 {{1, kStart}, {1, kWritten}, {3, kSkipped}, {3, 1, 1}},
                 {"start 1001 0"}}),
    test::CaseName{});

// A statement run hands a large unit's rows to the sinks as its blocks are written, not as one
// block once it has ended, each row once and in statement order.
TEST(RowFeedRunTest, ALargeUnitReachesTheSinksInBlocks) {
  const test::DataTree tree;
  const UnitEntry unit = test::Unit("U1", "SCHOOL");
  tree.WriteDataFile("sxoleia.dat", std::string(unit.Raw().begin(), unit.Raw().end()));
  std::mt19937 random(1000);
  std::vector<PayRecord> records;
  for (std::uint16_t serial = 1000; serial > 0; --serial)
    records.push_back(GeneratedEmployee(serial, random));
  tree.WriteMonthFile("U1", records);
  RecordedFeed recorded;
  RowFeed& feed = recorded.feed;
  BatchRequest request;
  request.dataDirectory = tree.Data().string();
  request.period = PayPeriod{12, 2024};
  request.units.all = true;
  request.rows = &feed;
  struct Ending final : BatchObserver {
    explicit Ending(RowFeed& f) : feed(f) {}
    void Finished(const UnitOutcome& outcome) override {
      feed.Ended(outcome.number, outcome.Written());
      listed = outcome.employeesListed;
    }
    RowFeed& feed;
    int listed = 0;
  } ending(feed);
  const BatchSummary summary =
      RunStatements(kSchoolsEdition, request, FixedClock({2024, 11, 15}), ending);
  ASSERT_TRUE(summary.AllWritten());
  ASSERT_GT(ending.listed, 500);
  EXPECT_GT(recorded.calls.size(), 3u);
  std::vector<int> expected(static_cast<std::size_t>(ending.listed));
  for (std::size_t k = 0; k < expected.size(); ++k) expected[k] = static_cast<int>(k) + 1;
  EXPECT_EQ(recorded.lines, expected);
}

}  // namespace
}  // namespace payroll
