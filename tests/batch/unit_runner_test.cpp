#include "batch/unit_runner.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace payroll
