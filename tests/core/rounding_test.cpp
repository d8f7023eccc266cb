#include <gtest/gtest.h>

#include <string>

#include "core/real48.h"

namespace payroll {
namespace {
using namespace literals;

struct RoundingCase {
  std::string value;
  std::string expected;
};

class Round2Test : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(Round2Test, RoundsToCentsHalvesAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(Round2(Real48::FromDecimal(c.value)), Real48::FromDecimal(c.expected)) << c.value;
}

// Worked through the 40-bit steps: 1.005 is stored a little below itself and 100 times it rounds
// to 100.4999..., so it goes down; 2.675 and 1.115 are stored a little above and go up.
INSTANTIATE_TEST_SUITE_P(
    Amounts, Round2Test,
    ::testing::Values(RoundingCase{"0.125", "0.13"}, RoundingCase{"-0.125", "-0.13"},
                      RoundingCase{"2.004", "2.00"}, RoundingCase{"0", "0"},
                      RoundingCase{"-0.005", "-0.01"}, RoundingCase{"-0.015", "-0.02"},
                      RoundingCase{"0.004999", "0"}, RoundingCase{"1.005", "1.00"},
                      RoundingCase{"2.675", "2.68"}, RoundingCase{"1.115", "1.12"},
                      RoundingCase{"1234567.895", "1234567.90"}));

class RoundIntTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundIntTest, RoundsToUnitsHalvesAwayFromZero) {
  const auto& c = GetParam();
  EXPECT_EQ(RoundInt(Real48::FromDecimal(c.value)), Real48::FromDecimal(c.expected)) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Amounts, RoundIntTest,
                         ::testing::Values(RoundingCase{"2.5", "3"}, RoundingCase{"-2.5", "-3"},
                                           RoundingCase{"2.49", "2"}, RoundingCase{"0.5", "1"},
                                           RoundingCase{"-0.49", "0"}, RoundingCase{"-1.5", "-2"},
                                           RoundingCase{"0", "0"}));

TEST(Rounding, ANegativeResultOfZeroIsPlainZero) {
  EXPECT_FALSE(Round2(-(0.004_r)).IsNegative());
  EXPECT_EQ(Round2(-(0.004_r)).ToBytes(), Real48().ToBytes());
  EXPECT_EQ(RoundInt(-(0.49_r)).ToBytes(), Real48().ToBytes());
}

}  // namespace
}  // namespace payroll
