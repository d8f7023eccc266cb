#include "core/real48.h"

#include <gtest/gtest.h>

namespace payroll {
namespace {
using namespace literals;

struct EncodingCase {
  const char* decimal;
  Real48::Bytes bytes;
};

class Real48Encoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(Real48Encoding, DecimalAndBytesAgree) {
  const auto& c = GetParam();
  EXPECT_EQ(Real48::FromDecimal(c.decimal).ToBytes(), c.bytes);
  EXPECT_EQ(Real48::FromBytes(c.bytes), Real48::FromDecimal(c.decimal));
}

// Worked by hand: 1 = 2^0 -> exponent 0x81; 0.5 -> 0x80; 100 = 1.5625 * 2^6 -> 0x87 with
// fraction .1001; 0.01 = 1.28 * 2^-7 -> 0x7A, significand 0.01 * 2^46 = 703687441776.64 rounds
// up to 0xA3D70A3D71, stored without its leading bit.
INSTANTIATE_TEST_SUITE_P(HandChecked, Real48Encoding,
                         ::testing::Values(EncodingCase{"1", {0x81, 0, 0, 0, 0, 0}},
                                           EncodingCase{"-1", {0x81, 0, 0, 0, 0, 0x80}},
                                           EncodingCase{"0.5", {0x80, 0, 0, 0, 0, 0}},
                                           EncodingCase{"100", {0x87, 0, 0, 0, 0, 0x48}},
                                           EncodingCase{"0.01",
                                                        {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},
                                           EncodingCase{"0", {0, 0, 0, 0, 0, 0}}));

// A sign bit or any other bits beside a zero exponent byte make no negative or other zero: the
// value behaves as plain zero everywhere and is written back as six zero bytes.
TEST(Real48, ExponentZeroIsZeroWhateverTheOtherBytes) {
  for (const Real48::Bytes& b :
       {Real48::Bytes{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, Real48::Bytes{0, 1, 2, 3, 4, 0x85},
        Real48::Bytes{0, 0, 0, 0, 0, 0x80}}) {
    const Real48 zero = Real48::FromBytes(b);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_FALSE(zero.IsNegative());
    EXPECT_EQ(zero, Real48());
    EXPECT_EQ(zero.ToBytes(), Real48::Bytes{});
    EXPECT_EQ((-zero).ToBytes(), Real48::Bytes{});
    EXPECT_EQ((zero - zero).ToBytes(), Real48::Bytes{});
    EXPECT_EQ((Real48() - zero).ToBytes(), Real48::Bytes{});
    EXPECT_EQ(zero - 2.5_r, -(2.5_r));
    EXPECT_EQ(2.5_r - zero, 2.5_r);
    EXPECT_EQ((zero * -(2.5_r)).ToBytes(), Real48::Bytes{});
    EXPECT_EQ((zero / -(2.5_r)).ToBytes(), Real48::Bytes{});
    EXPECT_EQ(Round2(zero).ToBytes(), Real48::Bytes{});
    EXPECT_EQ(RoundInt(zero).ToBytes(), Real48::Bytes{});
    EXPECT_EQ(zero.Trunc(), 0);
  }
}

TEST(Real48, BasicArithmetic) {
  EXPECT_EQ(2.5_r + 0.25_r, 2.75_r);
  EXPECT_EQ(2.5_r - 3_r, -(0.5_r));
  EXPECT_EQ(1.5_r * 4_r, 6_r);
  EXPECT_EQ(1_r / 4_r, 0.25_r);
  EXPECT_EQ(1.5_r - 1.5_r, Real48());
  EXPECT_LT(-(2_r), 1_r);
  EXPECT_GT(0.1_r, 0.01_r);
}

TEST(Real48, RoundingHelpers) {
  EXPECT_EQ(Round2(0.125_r), 0.13_r);
  EXPECT_EQ(Round2(-(0.125_r)), -(0.13_r));
  EXPECT_EQ(Round2(2.004_r), 2_r);
  EXPECT_EQ(RoundInt(2.5_r), 3_r);
  EXPECT_EQ(RoundInt(-(2.5_r)), -(3_r));
  EXPECT_EQ(RoundInt(2.49_r), 2_r);
}

TEST(Real48, Errors) {
  EXPECT_THROW(1_r / Real48(), RunError);
  const Real48 huge = Real48::FromBytes({0xFF, 0, 0, 0, 0, 0});
  try {
    (void)(huge * huge);
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.Code(), 205);
  }
  const Real48 tiny = Real48::FromBytes({0x01, 0, 0, 0, 0, 0});
  EXPECT_TRUE((tiny * tiny).IsZero());
}

TEST(Real48, IntFracTrunc) {
  EXPECT_EQ((-(2.75_r)).IntPart(), -(2_r));
  EXPECT_EQ((-(2.75_r)).FracPart(), -(0.75_r));
  EXPECT_EQ((1234.99_r).Trunc(), 1234);
  EXPECT_EQ((0.99_r).Trunc(), 0);
  EXPECT_EQ((1596.09_r).ToFixed(2), "1596.09");
  EXPECT_EQ((-(0.005_r)).ToFixed(2), "-0.01");
}

// Exact decimals at both ends of the range; ties (exact in binary) go away from zero.
TEST(Real48, ToFixedIsExactEverywhere) {
  EXPECT_EQ((0.125_r).ToFixed(2), "0.13");
  EXPECT_EQ((-(0.125_r)).ToFixed(2), "-0.13");
  EXPECT_EQ((-(118.4_r)).ToFixed(2), "-118.40");
  EXPECT_EQ((2.5_r).ToFixed(0), "3");
  EXPECT_EQ((-(0.001_r)).ToFixed(2), "0.00");
  // The largest real, 2^126, as every digit.
  const Real48 largest = Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(Real48::FromBytes({0xFF, 0, 0, 0, 0, 0}).ToFixed(2),
            "85070591730234615865843651857942052864.00");
  EXPECT_EQ((-largest).ToFixed(12).substr(0, 4), "-170");
  EXPECT_EQ(Real48::FromBytes({0x01, 0, 0, 0, 0, 0}).ToFixed(12), "0.000000000000");
}

}  // namespace
}  // namespace payroll
