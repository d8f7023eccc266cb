#include "pay/net_rounding.h"

#include <gtest/gtest.h>

#include "pay_test_support.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;

struct RoundingCase {
  const char* net;
  const char* tax;
  const char* step;
  const char* roundedTax;
};

class NetRoundingTable : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(NetRoundingTable, MovesTheRemainderIntoTheTax) {
  const RoundingCase& c = GetParam();
  EXPECT_EQ(Cents(NetRounding(Real48::FromDecimal(c.net), Real48::FromDecimal(c.tax),
                              Real48::FromDecimal(c.step))),
            c.roundedTax);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NetRoundingTable,
    ::testing::Values(
        // Below half a step: net down to 1596.00.
        RoundingCase{"1596.09", "123.45", "2", "123.54"},
        // Half a step or more: given back, net up to 1598.00.
        RoundingCase{"1597.50", "100", "2", "99.50"}, RoundingCase{"1597.00", "10", "2", "9.00"},
        // Giving back would make the tax negative: net down to 1596.00 instead.
        RoundingCase{"1597.50", "0", "2", "1.50"}, RoundingCase{"1596.00", "50", "2", "50.00"},
        // A negative net lowers the tax, never below 0.
        RoundingCase{"-197.58", "0", "2", "0.00"}, RoundingCase{"-197.58", "5", "2", "3.42"},
        // The substitutes' step of one euro: 0.73 is given back.
        RoundingCase{"1671.73", "123.45", "1", "123.18"},
        RoundingCase{"1671.27", "123.45", "1", "123.72"}));

}  // namespace
}  // namespace payroll
