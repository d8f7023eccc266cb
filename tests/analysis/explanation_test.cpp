/*
 * Checks the explanation of one worked schools employee in both its forms, JSON and text. The JSON
 * is compared from the pay items to the printed figures, and the text is searched for the same
 * amounts, so the two forms are held to one computation.
 */
#include "analysis/explanation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "editions/schools_edition.h"
#include "tests/analysis/explain_support.h"
#include "tests/pay/pay_test_support.h"

namespace payroll {
namespace {

using namespace literals;
using test::ExpectItems;
using test::Explain;
using test::Explained;
using test::Json;
using ::testing::HasSubstr;

TEST(ExplanationTest, WorkedEmployeeItemByItemAndTheStatementLine) {
  const Explained e = Explain(kSchoolsEdition, test::WorkedEmployee());
  ASSERT_EQ(e.json.size(), 1u);
  const Json& r = e.json[0];
  EXPECT_EQ(r["record"], 0);
  EXPECT_EQ(r["serial"], 1);
  EXPECT_EQ(r["computed"], true);
  EXPECT_EQ(r["line"], 1);
  EXPECT_TRUE(r["reason"].is_null());
  ExpectItems(r["items"], 45, test::WorkedEmployeeItems());
  EXPECT_EQ(r["items"][15]["code"], "0113");
  EXPECT_EQ(r["items"][15]["name"], "ΦΟΡΟΣ ΕΙΣΟΔΗΜΑΤ.");
  EXPECT_EQ(r["gross"], "2132.15");
  // Net 1596.00 and the tax 123.54 added back; twelve months of it.
  EXPECT_EQ(r["monthly_base"], "1719.54");
  EXPECT_EQ(r["annual_base"], "20634.48");
  EXPECT_EQ(r["tax_withheld"], "123.54");
  // 0 children: 700 + 720 + 4634.48 at 25% = 2578.62, less 1.5% 2539.94, a twelfth 211.66;
  // 2 children: 300 + 720 + 1158.62; 5 children: 2634.48 at 25% above 18000.
  EXPECT_EQ(r["tax_to_withhold"][0], "211.66");
  // The 300 + 720 + 1158.62 for 2 children make 2178.62, less 1.5% 2145.94, a twelfth 178.83. For
  // 5 children 658.62 becomes 648.74 and then 54.06.
  EXPECT_EQ(r["tax_to_withhold"][2], "178.83");
  EXPECT_EQ(r["tax_to_withhold"][5], "54.06");
  EXPECT_EQ(r["scale"][0]["annual_tax"], "2578.62");
  EXPECT_EQ(r["scale"][0]["after_reduction"], "2539.94");
  // The untaxed band is listed too, with tax 0.00. The four taxes add up to the annual 2578.62.
  EXPECT_EQ(r["scale"][0]["bands"], Json::parse(R"([{"band": 1, "rate": 0, "tax": "0.00"},
                            {"band": 2, "rate": 10, "tax": "700.00"},
                            {"band": 3, "rate": 18, "tax": "720.00"},
                            {"band": 4, "rate": 25, "tax": "1158.62"}])"));
  // Rounding happens at printing and does not feed back: the year is 12 x 1719.54 = 20634.48,
  // printed 20634, whereas 12 x 1720 would give 20640.
  EXPECT_EQ(r["printed"], Json::parse(R"({"monthly_base": "1720", "annual_base": "20634",
      "tax_withheld": "124", "tax_to_withhold": ["212", "195", "179", "154", "110", "54"],
      "children": 2})"));

  EXPECT_THAT(e.text, HasSubstr("Στην κατάσταση: γραμμή 1"));
  EXPECT_THAT(e.text, HasSubstr("1719.54   τυπώνεται 1720"));
  EXPECT_THAT(e.text, HasSubstr("1719.54 x 12 = 20634.48   τυπώνεται 20634"));
  // Columns run from 0 to 5 children; the last shows 658.62 because its 25% starts at 18000, not
  // 16000.
  EXPECT_THAT(e.text, HasSubstr("    25% ως 26000         1158.62   1158.62   1158.62   1158.62"
                                "   1158.62    658.62"));
  EXPECT_THAT(e.text, HasSubstr("    τυπώνεται                212       195       179       154"
                                "       110        54"));
}

}  // namespace
}  // namespace payroll
