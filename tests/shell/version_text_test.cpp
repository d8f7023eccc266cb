/*
 * Checks the text made from a file time, first for fixed times against written-out results and
 * then for the running executable, where the call without arguments must agree with the one given
 * the executable's time.
 */
#include "shell/version_text.h"

#include <gtest/gtest.h>

namespace payroll {
namespace {

struct VersionCase {
  FileTime modified;
  const char* text;
};

class VersionTextTest : public testing::TestWithParam<VersionCase> {};

TEST_P(VersionTextTest, TwoDigitsEachSeparatedByPointsAndColon) {
  const std::string text = BuildVersionText(GetParam().modified);
  EXPECT_EQ(text, GetParam().text);
  EXPECT_EQ(text.size(), 17u);
}

// Month comes before day and the year is left out: 5 March 2011, 9:07 gives "03.05.09:07", 11
// characters after the 6 of " ver. ".
INSTANTIATE_TEST_SUITE_P(Times, VersionTextTest,
                         testing::Values(VersionCase{{2011, 3, 5, 9, 7}, " ver. 03.05.09:07"},
                                         VersionCase{{2024, 12, 31, 23, 59}, " ver. 12.31.23:59"},
                                         VersionCase{{2000, 1, 1, 0, 0}, " ver. 01.01.00:00"}));

TEST(VersionTextTest, RunningProgramHasAVersionText) {
  const std::string text = BuildVersionText();
  EXPECT_EQ(text, BuildVersionText(ExecutableModificationTime()));
  EXPECT_EQ(text.size(), 17u);
}

}  // namespace
}  // namespace payroll
