/*
 * Pins what kSchoolsEdition promises to the rest of the program: its fixed sizes and directories,
 * its pay calculation, its record readers and its companion file names. The calculation looks up
 * rules by period and staff category and then computes from the raw bytes of a record. The readers
 * get such raw bytes too, from a record filled field by field. The tests share nothing but the
 * constant edition, so their order does not matter.
 */
#include "editions/schools_edition.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cp737.h"
#include "data/records.h"
#include "tests/pay/pay_test_support.h"

namespace payroll {
namespace {

using namespace literals;

TEST(SchoolsEditionTest, RecordsDirectoriesAndItems) {
  const Edition& edition = kSchoolsEdition;
  EXPECT_EQ(edition.recordSize, 514u);
  EXPECT_EQ(edition.teachingDirectory, "..\\sxoleia");
  EXPECT_EQ(edition.administrativeDirectory, "..\\dioik");
  EXPECT_EQ(edition.items.size(), 45u);
  // Net pay, income tax, unduly paid, savings bank, deposits and loans, ΟΔΔΥ, insurance 0825,
  // TEADY loan, MTPY loan, consumer loan: in this order.
  const std::vector<std::size_t> base(edition.monthlyBaseItems.begin(),
                                      edition.monthlyBaseItems.end());
  EXPECT_EQ(base, (std::vector<std::size_t>{42, 15, 39, 32, 33, 37, 31, 34, 35, 30}));
}

// The worked employee: gross 2132.15, tax 123.54, net 1596.00; the tax before the net rounding
// is the 123.45 entered.
TEST(SchoolsEditionTest, ComputesTheWorkedEmployee) {
  const PayComputation& computation = kSchoolsEdition.payComputation;
  // The rules come back as something to dereference and are used unchecked, so the edition must
  // have rules for teaching staff in November 2013.
  const PayMonth month = computation.Compute(
      test::WorkedEmployee().Raw(), *computation.RulesFor({11, 2013}, StaffCategory::kTeaching));
  // Fatal on purpose: the lines below index the items up to 42.
  ASSERT_EQ(month.Items().size(), 45u);
  EXPECT_EQ(test::Cents(month.gross), "2132.15");
  EXPECT_EQ(test::Cents(month.incomeTax), "123.54");
  EXPECT_EQ(test::Cents(month.net), "1596.00");
  EXPECT_EQ(test::Cents(month.incomeTaxBeforeRounding), "123.45");
  // Compared exactly and not to the cent: each named total must be the very value at its item's
  // position.
  EXPECT_EQ(month.gross, month.Items()[14]);
  EXPECT_EQ(month.incomeTax, month.Items()[15]);
  EXPECT_EQ(month.net, month.Items()[42]);
}

TEST(SchoolsEditionTest, FieldsReadFromTheRecordBytes) {
  PayRecord record;
  // 513 is 2 * 256 + 1, so its two bytes differ; a reader taking only the low byte would give 1,
  // and one swapping the bytes 258.
  record.Set(PayRecord::kSerialNo, 513);
  record.Set(PayRecord::kSurname, "ΠΑΠΑΔΟΠΟΥΛΟΣ   "_cp);
  record.Set(PayRecord::kFirstName, "ΓΙΩΡΓΟΣ "_cp);
  record.Set(PayRecord::kChildren, 4);
  record.Set(PayRecord::kTaxNumber, " 018955597  ");
  const RecordFields& fields = kSchoolsEdition.fields;
  EXPECT_EQ(fields.serialNo(record.Raw()), 513);
  EXPECT_EQ(fields.fullName(record.Raw()), "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΙΩΡΓΟΣ"_cp);
  EXPECT_EQ(fields.children(record.Raw()), 4);
  EXPECT_EQ(fields.taxNumber(record.Raw()), "018955597");
  // The blank between the names is put in even when the first name is empty, so the result ends in
  // one blank.
  record.Set(PayRecord::kFirstName, "");
  EXPECT_EQ(fields.fullName(record.Raw()), "ΠΑΠΑΔΟΠΟΥΛΟΣ "_cp);
}

struct CompanionCase {
  std::string_view unitCode;
  int payYear;
  StaffCategory category;
  std::string expected;
};

class SchoolsCompanionNameTest : public ::testing::TestWithParam<CompanionCase> {};

TEST_P(SchoolsCompanionNameTest, WholeCodeTotalsAndYear) {
  const CompanionCase& c = GetParam();
  EXPECT_EQ(kSchoolsEdition.companionBaseName({c.unitCode, c.payYear, c.category}), c.expected);
}

// A Greek iota in the administrative suffix would look the same here but is another byte, and the
// name would not match.
INSTANTIATE_TEST_SUITE_P(
    Names, SchoolsCompanionNameTest,
    ::testing::Values(CompanionCase{"9050301", 2012, StaffCategory::kTeaching,
                                    "..\\xml\\9050301 "_cp + "ΣΥΝΟΛΑ"_cp + " 2012"},
                      // All ten characters of a long code; trailing blanks dropped.
                      CompanionCase{"ABCDEFGHIJ", 2013, StaffCategory::kTeaching,
                                    "..\\xml\\ABCDEFGHIJ "_cp + "ΣΥΝΟΛΑ"_cp + " 2013"},
                      CompanionCase{"9050   ", 2013, StaffCategory::kTeaching,
                                    "..\\xml\\9050 "_cp + "ΣΥΝΟΛΑ"_cp + " 2013"},
                      // The administrative staff's suffix has a Latin i as its second letter.
                      CompanionCase{"9050301", 2013, StaffCategory::kAdministrative,
                                    "..\\xml\\9050301 "_cp + "ΣΥΝΟΛΑ"_cp + " 2013  " + "Δ"_cp +
                                        "i" + "οικ"_cp}));

}  // namespace
}  // namespace payroll
