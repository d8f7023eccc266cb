/*
 * Checks the explanation of one worked substitute, read back as JSON, from the pay items through
 * the yearly tax to the rounded figures of the statement line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "editions/substitutes_edition.h"
#include "tests/analysis/explain_support.h"
#include "tests/substitutes/substitute_test_support.h"

namespace payroll {
namespace {

using test::ExpectItems;
using test::Explain;
using test::Explained;
using test::Json;

// The amounts tie together: 2093.00 and the employer share 479.28 make 2572.28; less 123.18 +
// 20.93 = 144.11 the net is 2428.17; less the IKA total 756.17 the beneficiary gets 1672.00, a
// whole euro. Items missing from the list must be 0.00.
TEST(ExplanationTest, WorkedSubstituteItemByItemAndTheStatementLine) {
  const Explained e = Explain(kSubstitutesEdition, test::WorkedSubstitute());
  const Json& r = e.json[0];
  ExpectItems(r["items"], 39,
              {{0, "2023.00"},
               {1, "70.00"},
               {11, "2093.00"},
               {13, "479.28"},
               {15, "2572.28"},
               {16, "123.18"},
               {22, "20.93"},
               {31, "144.11"},
               {32, "2428.17"},
               {33, "479.28"},
               {34, "276.89"},
               {35, "756.17"},
               {36, "1672.00"},
               {37, "1672.00"}});
  // Net 2428.17 and the tax 123.18: 2551.35 a month, 30616.20 a year; for 0 children 3920.00
  // up to 26000 and 4616.20 at 35%, 5535.67, less 1.5% 5452.63, a twelfth 454.39.
  EXPECT_EQ(r["monthly_base"], "2551.35");
  EXPECT_EQ(r["annual_base"], "30616.20");
  EXPECT_EQ(r["tax_withheld"], "123.18");
  EXPECT_EQ(r["scale"][0]["annual_tax"], "5535.67");
  EXPECT_EQ(r["tax_to_withhold"][0], "454.39");
  // Printing rounds to whole euros: 2551.35 gives 2551, 454.39 gives 454.
  EXPECT_EQ(r["printed"]["monthly_base"], "2551");
  EXPECT_EQ(r["printed"]["tax_to_withhold"][0], "454");
  EXPECT_EQ(r["items"][32]["name"], "ΚΑΘΑΡΑ");
}

}  // namespace
}  // namespace payroll
