#include "batch/unit_runner.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <memory>
#include <string_view>

#include "data/records.h"
#include "data/unit_list.h"
#include "editions/schools_edition.h"
#include "platform/data_directory.h"
#include "report/statement_options.h"
#include "tests/support/temp_dir.h"

namespace payroll {
namespace {

UnitEntry UnitWithCode(std::string_view code) {
  UnitEntry unit;
  unit.Set(UnitEntry::kUnitCode, code);
  return unit;
}

// Three units; the data directory is empty, so each unit ends at once, failing: what
// counts is when it may start, and a unit is running until its outcome is taken.
class UnitRunnerTest : public ::testing::Test {
 protected:
  UnitRunnerTest() {
    for (const std::string_view code : {"ARTA9051", "arta9051  ", "ARTA9052"})
      units_.Append(UnitWithCode(code));
  }

  testing::TempDir dir_;
  DataDirectory data_{dir_.Path().string()};
  StatementOptions options_;
  std::unique_ptr<const PeriodRules> rules_ =
      kSchoolsEdition.payComputation.RulesFor({1, 2025}, StaffCategory::kTeaching);
  UnitJob job_{kSchoolsEdition, data_, options_, *rules_};
  UnitTable units_;
  UnitRunner runner_{job_, units_, 3};
};

// Units of the same files never reach the runner together: the run skips the later one (see
// AUnitSharingAnEarlierUnitsPrintFileIsSkipped), so the runner hands back outcomes in the order
// the units started.
TEST_F(UnitRunnerTest, HandsBackOutcomesInTheOrderTheUnitsStarted) {
  runner_.Start(3);
  runner_.Start(1);
  EXPECT_EQ(runner_.Next().number, 3);
  EXPECT_EQ(runner_.Next().number, 1);
  EXPECT_TRUE(runner_.Idle());
}

TEST_F(UnitRunnerTest, NoUnitStartsWithoutAFreeWorker) {
  UnitRunner one(job_, units_, 1);
  one.Start(1);
  EXPECT_FALSE(one.CanStart());
  one.Next();
  EXPECT_TRUE(one.CanStart());
}

// Narrows the calling thread, and the threads it starts, to one of its processors while it lives,
// as taskset or a container's CPU set narrows a program.
class OnOneProcessor {
 public:
  OnOneProcessor() {
    sched_getaffinity(0, sizeof before_, &before_);
    int first = 0;
    while (!CPU_ISSET(first, &before_)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  OnOneProcessor(const OnOneProcessor&) = delete;
  OnOneProcessor& operator=(const OnOneProcessor&) = delete;
  ~OnOneProcessor() { sched_setaffinity(0, sizeof before_, &before_); }

 private:
  cpu_set_t before_{};
};

// Helpers beyond the processors the program may use only wait for one another.
TEST(RunThreadsTest, HelpersAreForTheProcessorsTheProgramMayUse) {
  const OnOneProcessor narrowed;
  EXPECT_EQ(RecordHelpersFor(1), 0u);
  EXPECT_EQ(ComputePool::HelpersBesideTheRun(), 0u);
}

}  // namespace
}  // namespace payroll
