#include "batch/unit_runner.h"

#include <gtest/gtest.h>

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

// Units 1 and 2 write the same files, their codes differing only in case and trailing blanks;
// unit 3 writes its own. The data directory is empty, so each unit ends at once, failing: what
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
  UnitJob job_{SchoolsEdition(), data_, options_, PayPeriod{1, 2025}};
  UnitTable units_;
  UnitRunner runner_{job_, units_, 3};
};

TEST_F(UnitRunnerTest, UnitOfTheSameFilesWaitsUntilTheRunningOneEnds) {
  runner_.Start(1);
  EXPECT_FALSE(runner_.CanStart(2)) << "the same file code folded";
  EXPECT_TRUE(runner_.CanStart(3));
  runner_.Start(3);
  EXPECT_FALSE(runner_.CanStart(2)) << "unit 1 is still held";
  EXPECT_EQ(runner_.Next().number, 1);
  EXPECT_TRUE(runner_.CanStart(2));
  runner_.Start(2);
  EXPECT_EQ(runner_.Next().number, 3);
  EXPECT_EQ(runner_.Next().number, 2);
  EXPECT_TRUE(runner_.Idle());
}

TEST_F(UnitRunnerTest, NoUnitStartsWithoutAFreeWorker) {
  UnitRunner one(job_, units_, 1);
  one.Start(1);
  EXPECT_FALSE(one.CanStart(3));
  one.Next();
  EXPECT_TRUE(one.CanStart(3));
}

}  // namespace
}  // namespace payroll
