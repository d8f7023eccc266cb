/*
 * Checks the amounts ComputeIka returns for an insured person and an employer, given two salary
 * bases and a package number. The table test computes each package twice from one input, at the
 * full and then the reduced rate, and compares the amounts as text with two decimals, so a
 * difference of one cent fails. A separate test covers bases of zero.
 */
#include "substitutes/ika.h"

#include <gtest/gtest.h>

#include "substitute_test_support.h"
#include "tests/support/table_test.h"

namespace payroll {
namespace {
using namespace literals;
using test::Cents;

// Every package on the worked bases: old basic salary 1305.00, old total 1678.15. The 0.50 %
// added to each amount is Round2(8.39075) = 8.39. Hand checks, before the 8.39:
//   101: 16 % 268.504, reduced 12.665 % 212.5376975, employer 28.06 % 470.88889
//   103: 13 % 218.1595, 9.665 % 162.1931975, 25.06 % 420.54439
//   105: 19.45 % 326.400175, 16.115 % 270.4338725, 30.21 % 506.969115
//   123: 10.85 % 182.079275, employer 20.76 % 348.38394
//   129: 7.18 % 120.49117, 10.43 % 175.031045
//   131: 4.18 % 70.14667, 7.43 % 124.686545
//   154: 12.32 % 206.74808, 22.53 % 378.087195
//   511, 518: 13.22 % 221.85143, 23.18 % 388.99517
//   50106: 1305 × 9.67 % + 1678.15 × 3.55 % = 126.1935 + 59.574325 = 185.767825 (rounded apart
//          the terms would give 185.76); employer 369.7065 + 114.953275 = 484.659775
//   50107: 87.0435 + 59.574325 = 146.617825; employer 330.5565 + 114.953275 = 445.509775
struct PackageCase {
  const char* name;
  std::uint16_t package;
  // For packages that the reduced rate leaves alone, insuredReduced repeats insured, so the case
  // also checks that the flag changes nothing there.
  const char* insured;
  const char* insuredReduced;
  const char* employer;
};

class IkaPackageTest : public ::testing::TestWithParam<PackageCase> {};

TEST_P(IkaPackageTest, InsuredAndEmployerAmounts) {
  const PackageCase& c = GetParam();
  IkaInputs in{
      .package = c.package, .reducedRate = false, .oldBasic = 1305_r, .oldTotal = 1678.15_r};
  const IkaContributions full = ComputeIka(in);
  // The flag is the one field that differs between the two calls, so a change in the result can
  // come from nothing else.
  in.reducedRate = true;
  const IkaContributions reduced = ComputeIka(in);
  EXPECT_EQ(Cents(full.insured), c.insured);
  EXPECT_EQ(Cents(reduced.insured), c.insuredReduced);
  EXPECT_EQ(Cents(full.employer), c.employer);
  // Compared as whole values instead of cents text: the flag must not move the employer's amount
  // even by a fraction of a cent.
  EXPECT_EQ(reduced.employer, full.employer);
}

// Package 103, for example: 218.1595 + 8.39 gives 226.55, reduced 162.1931975 + 8.39 gives 170.58,
// and the employer pays 420.54439 + 8.39, which is 428.93.
INSTANTIATE_TEST_SUITE_P(
    Packages, IkaPackageTest,
    ::testing::Values(PackageCase{"P101", 101, "276.89", "220.93", "479.28"},
                      PackageCase{"P103", 103, "226.55", "170.58", "428.93"},
                      PackageCase{"P105", 105, "334.79", "278.82", "515.36"},
                      PackageCase{"P123", 123, "190.47", "190.47", "356.77"},
                      PackageCase{"P129", 129, "128.88", "128.88", "183.42"},
                      PackageCase{"P131", 131, "78.54", "78.54", "133.08"},
                      PackageCase{"P154", 154, "215.14", "215.14", "386.48"},
                      PackageCase{"P511", 511, "230.24", "230.24", "397.39"},
                      PackageCase{"P518", 518, "230.24", "230.24", "397.39"},
                      PackageCase{"P50106", 50106, "194.16", "194.16", "493.05"},
                      PackageCase{"P50107", 50107, "155.01", "155.01", "453.90"},
                      // Any number not in the table pays as 101.
                      PackageCase{"Unlisted0", 0, "276.89", "220.93", "479.28"},
                      PackageCase{"Unlisted102", 102, "276.89", "220.93", "479.28"},
                      PackageCase{"Unlisted65535", 65535, "276.89", "220.93", "479.28"}),
    ::payroll::test::CaseName{});

// Package 50106 takes a percentage of both bases, so a fixed amount or a minimum charged on either
// of them would show up here.
TEST(IkaTest, NoBasesNoContributions) {
  const IkaContributions ika =
      ComputeIka({.package = 50106, .reducedRate = false, .oldBasic = {}, .oldTotal = {}});
  EXPECT_TRUE(ika.insured.IsZero());
  EXPECT_TRUE(ika.employer.IsZero());
}

}  // namespace
}  // namespace payroll
