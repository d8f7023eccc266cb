/*
 * Checks how a unit's review sorts its records: which get a statement line, which become findings
 * and with what cause, and what a stop in the computation does to the rest. The helpers derive
 * faulty records from one worked employee, changing one thing at a time. ReviewedUnit writes them
 * to a month file and reviews it, and the tests then read the results through Walk, so record
 * numbers in the expectations are positions in that file, counted from 0.
 */
#include "analysis/findings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "analysis/explanation.h"
#include "analysis/findings_json.h"
#include "analysis/review_text.h"
#include "analysis/unit_review.h"
#include "core/cp737.h"
#include "editions/schools_edition.h"
#include "tests/analysis/explain_support.h"
#include "tests/pay/pay_test_support.h"

namespace payroll {
namespace {

using namespace literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Json = nlohmann::json;

// Starts from an employee whose month computes without a finding, so a test that changes one field
// knows the cause of what follows. The surname is converted because records hold code page 737
// text; the first name is the same throughout, so the surname tells the records apart in messages.
PayRecord Employee(std::uint16_t serialNo, std::string_view surname) {
  PayRecord r = test::WorkedEmployee();
  r.Set(PayRecord::kSerialNo, serialNo);
  r.Set(PayRecord::kSurname, cp737::FromUtf8(surname));
  r.Set(PayRecord::kFirstName, "ΟΝΟΜΑ"_cp);
  return r;
}

// A subtotal below zero takes gross pay below zero.
PayRecord WithoutGrossPay(std::uint16_t serialNo) {
  PayRecord r = Employee(serialNo, "ΔΕΛΤΑ");
  r.Set(PayRecord::kPositionAllowance, -5000_r);
  return r;
}

// A deduction the month's base does not add back takes column 3 below zero.
PayRecord WithNegativeMonth(std::uint16_t serialNo) {
  PayRecord r = Employee(serialNo, "ΕΨΙΛΟΝ");
  r.Set(PayRecord::kMtNewAmount, 5000_r);
  return r;
}

// The scale has no such grade, so computing this record ends in a failure with exit code 10, not
// in a finding.
PayRecord WithUnknownGrade(std::uint16_t serialNo) {
  PayRecord r = Employee(serialNo, "ΖΗΤΑ");
  r.Set(PayRecord::kGrade, Cp737Char("Χ"));
  return r;
}

using test::ReviewedUnit;

// Keeps the order of the records given; a record for which FindingOf returns nothing adds no
// entry, so the result may be shorter than the input or empty.
std::vector<Finding> FindingsOf(const std::vector<RecordReview>& records) {
  std::vector<Finding> findings;
  for (const RecordReview& r : records)
    if (const std::optional<Finding> finding = FindingOf(r)) findings.push_back(*finding);
  return findings;
}

// In file order: 5, 3, 0, 3 again, 7 without gross pay, 9 with a negative month.
std::vector<PayRecord> EveryCause() {
  // The two records with order number 3 stand at positions 1 and 3, so the tests can tell that the
  // first in the file is kept and the later one dropped.
  return {Employee(5, "ΑΛΦΑ"),  Employee(3, "ΒΗΤΑ"), Employee(0, "ΜΗΔΕΝ"),
          Employee(3, "ΓΑΜΜΑ"), WithoutGrossPay(7),  WithNegativeMonth(9)};
}

TEST(UnitReviewTest, LinesInOrderOfOrderNumberForTheRecordsWithGrossPay) {
  ReviewedUnit unit(kSchoolsEdition, EveryCause());
  const UnitReview& review = unit.Review();
  const std::vector<RecordReview> records = unit.Records(true);
  std::vector<int> lines;
  lines.reserve(records.size());
  for (const RecordReview& r : records) lines.push_back(r.line);
  // 3 (record 1), 5 (record 0), 9 (record 5); 7 is computed but has no line.
  EXPECT_THAT(lines, ElementsAre(2, 1, 0, 0, 0, 3));
  EXPECT_TRUE(records[4].Computed());
  EXPECT_FALSE(records[4].Listed());
  EXPECT_FALSE(records[2].Computed());
  EXPECT_FALSE(records[3].Computed());
  EXPECT_FALSE(review.Stop());
  EXPECT_EQ(review.Records(), 6u);
  EXPECT_EQ(ReasonText(review, records[0]), "");
  EXPECT_EQ(ReasonText(review, records[2]), "α/α 0, δεν υπολογίζεται");
  // The message names the kept record by its position in the file, 1, not by the order number 3
  // that both share.
  EXPECT_EQ(ReasonText(review, records[3]),
            "ο α/α 3 επαναλαμβάνεται: μένει η εγγραφή 1 (ΒΗΤΑ ΟΝΟΜΑ), αυτή δεν υπολογίζεται");
  EXPECT_THAT(ReasonText(review, records[4]), HasSubstr("χωρίς ακαθάριστες αποδοχές (-"));
}

TEST(FindingsTest, EveryCauseInFileOrder) {
  ReviewedUnit unit(kSchoolsEdition, EveryCause());
  EXPECT_EQ(unit.Review().Failures(), 0u);
  std::vector<std::string> lines;
  // The unit code is passed with trailing blanks and expected without them in the JSON. The
  // records are walked without their months, so the causes must be known from the review itself.
  for (const Finding& f : FindingsOf(unit.Records())) lines.push_back(FindingJson("1001  ", f));
  EXPECT_THAT(
      lines,
      ElementsAre(
          R"({"unit":"1001","record":2,"serial":0,"name":"ΜΗΔΕΝ ΟΝΟΜΑ","cause":"zero-order-number"})",
          R"({"unit":"1001","record":3,"serial":3,"name":"ΓΑΜΜΑ ΟΝΟΜΑ","cause":"repeated-order-number","kept_record":1,"kept_name":"ΒΗΤΑ ΟΝΟΜΑ"})",
          R"({"unit":"1001","record":4,"serial":7,"name":"ΔΕΛΤΑ ΟΝΟΜΑ","cause":"no-gross-pay"})",
          R"({"unit":"1001","record":5,"serial":9,"name":"ΕΨΙΛΟΝ ΟΝΟΜΑ","cause":"negative-monthly-base"})"));
  const CauseCounts counts = CountsOf(unit.Review());
  EXPECT_EQ(counts.Total(), 4u);
  EXPECT_EQ(CountsText(counts),
            "α/α 0: 1 · διπλός α/α: 1 · χωρίς αποδοχές: 1 · αρνητική στήλη 3: 1");
}

// Without findings the counts text is empty, not a row of zeros.
TEST(FindingsTest, NoneInASoundUnit) {
  ReviewedUnit unit(kSchoolsEdition, std::vector{Employee(1, "ΑΛΦΑ"), Employee(2, "ΒΗΤΑ")});
  EXPECT_TRUE(FindingsOf(unit.Records()).empty());
  EXPECT_EQ(CountsText(CountsOf(unit.Review())), "");
}

// The statement stops at the record of the unknown grade: it is not written, so no record has a
// line; the others are still explained.
TEST(UnitReviewTest, AStopKeepsTheWholeStatementFromBeingWritten) {
  ReviewedUnit unit(kSchoolsEdition, std::vector{Employee(2, "ΑΛΦΑ"), WithUnknownGrade(4),
                                                 Employee(1, "ΒΗΤΑ"), WithUnknownGrade(3)});
  const UnitReview& review = unit.Review();
  const std::vector<RecordReview> records = unit.Records(true);
  ASSERT_TRUE(review.Stop());
  EXPECT_EQ(review.Stop()->record, 3u);  // order number 3 comes before 4
  for (const RecordReview& r : records) EXPECT_EQ(r.line, 0) << r.record;
  EXPECT_TRUE(records[0].Computed());
  // The failure belongs to the record itself, while a computable record such as 0 gets a reason
  // that points to the record where the statement stops.
  EXPECT_EQ(records[1].failure->state, (ExitState{10, false}));
  EXPECT_THAT(ReasonText(review, records[1]), HasSubstr("ο υπολογισμός σταματά: Λάθος Βαθμός"));
  EXPECT_EQ(ReasonText(review, records[0]),
            "η κατάσταση δε γράφεται: ο υπολογισμός σταματά στην εγγραφή 3 (ΖΗΤΑ ΟΝΟΜΑ)");
  // Every failure is found, not only the first in statement order.
  EXPECT_EQ(review.Failures(), 2u);
  EXPECT_TRUE(records[3].failure);
  // Failures are counted by Failures() and never reported as findings, although they too keep
  // records off the statement.
  EXPECT_TRUE(FindingsOf(records).empty());
}

TEST(UnitReviewTest, EmployeeByOrderNumberOrStartOfSurnameWhateverCaseAndAccents) {
  ReviewedUnit unit(kSchoolsEdition, EveryCause());
  const std::vector<RecordReview> records = unit.Records();
  const auto picked = [&](std::string_view wanted) {
    const EmployeeChoice choice(wanted);
    std::vector<std::uint32_t> found;
    for (const RecordReview& r : records)
      if (choice.Picks(r)) found.push_back(r.record);
    return found;
  };
  // A number is compared with the order number and picks both holders of 3, including the one that
  // is not computed.
  EXPECT_THAT(picked("3"), ElementsAre(1, 3));
  EXPECT_THAT(picked(cp737::FromUtf8("γάμ")), ElementsAre(3));
  // ΔΕΛΤΑ and ΜΗΔΕΝ contain an Ε but do not begin with it, so record 5 alone matches.
  EXPECT_THAT(picked(cp737::FromUtf8("Ε")), ElementsAre(5));
  EXPECT_THAT(picked("12"), ElementsAre());
  EXPECT_THAT(picked(cp737::FromUtf8("ΩΜΕΓΑ")), ElementsAre());
}

}  // namespace
}  // namespace payroll
