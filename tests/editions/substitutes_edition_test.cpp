/*
 * Checks the two editions for substitutes, the plain one and the family-burdens one, which share
 * records, directories, items and calculation but differ in column 12 of the statement. Tests of
 * the shared part run once for each edition through a parameterised fixture. The others follow the
 * figures further: from a record through the calculation to the tax columns, and from the tax
 * columns to the printed line. Company names and table widths are checked on their own, without a
 * record.
 */
#include "editions/substitutes_edition.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/cp737.h"
#include "editions/substitute_item_table.h"
#include "report/statement_figures.h"
#include "report/statement_text.h"
#include "report/tax_scale.h"
#include "substitutes/substitute_items.h"
#include "tests/substitutes/substitute_test_support.h"
#include "tests/support/table_test.h"

namespace payroll {
namespace {

using namespace literals;
using test::Cents;
using test::WorkedSubstitute;
using R = SubstitutePayRecord;

// Holds a pointer because both editions are constants defined elsewhere; nothing here owns or
// copies them.
struct EditionCase {
  const char* name;
  const Edition* edition;
};

class SubstitutesEditionTest : public ::testing::TestWithParam<EditionCase> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so GetParam() may already be
  // used in this initialiser.
  const Edition& edition_ = *GetParam().edition;
};

TEST_P(SubstitutesEditionTest, RecordsAndDirectories) {
  EXPECT_EQ(edition_.recordSize, 400u);
  EXPECT_EQ(edition_.teachingDirectory, "..\\anapl");
  EXPECT_EQ(edition_.administrativeDirectory, "..\\danapl");
}

TEST_P(SubstitutesEditionTest, ReadsTheSubstitutesRecordFields) {
  // Starts from a complete record and overwrites just the fields read below; 513 has two different
  // bytes, so a reader that swaps or drops one gives another number.
  R record = WorkedSubstitute();
  record.Set(R::kSerialNo, 513);
  record.Set(R::kSurname, "ΣΤΑΥΡΟΥ   "_cp);
  record.Set(R::kFirstName, "ΜΑΡΙΑ"_cp);
  record.Set(R::kChildren, 4);
  record.Set(R::kTaxNumber, "123456789 ");
  EXPECT_EQ(edition_.fields.serialNo(record.Raw()), 513);
  EXPECT_EQ(edition_.fields.fullName(record.Raw()), "ΣΤΑΥΡΟΥ ΜΑΡΙΑ"_cp);
  EXPECT_EQ(edition_.fields.children(record.Raw()), 4);
  EXPECT_EQ(edition_.fields.taxNumber(record.Raw()), "123456789");
}

// The statement's items by name: gross, tax and the five of the monthly base, in order.
TEST_P(SubstitutesEditionTest, StatementItems) {
  // Ties the edition's item table to the calculation's result: an item added to one and not to the
  // other fails here.
  EXPECT_EQ(edition_.items.size(), std::tuple_size_v<SubstituteItems>);
  std::vector<std::string> names;
  // The base is kept as item indices. Turning them into names shows in a failure which item is
  // wrong, and the comparison of whole lists also fixes the order.
  for (const std::size_t item : edition_.monthlyBaseItems)
    names.emplace_back(edition_.items[item].name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"ΚΑΘΑΡΑ"_cp, "ΦΟΡΟΣ ΕΙΣΟΔΗΜΑΤ."_cp, "ΑΧΡ.ΚΑΤΑΒΛΗΘΕΝΤΑ"_cp,
                                      "ΤΑΧ.ΤΑΜΙΕΥΤΗΡΙΟ"_cp, "ΠΑΡΑΚ.& ΔΑΝΕΙΩΝ"_cp}));
}

TEST_P(SubstitutesEditionTest, ComputesTheWorkedSubstitute) {
  const PayComputation& computation = edition_.payComputation;
  const PayMonth month = computation.Compute(
      WorkedSubstitute().Raw(), *computation.RulesFor({11, 2013}, StaffCategory::kTeaching));
  // Stops the test before the item indices below are used on a result of another length.
  ASSERT_EQ(month.Items().size(), std::tuple_size_v<SubstituteItems>);
  EXPECT_EQ(Cents(month.gross), "2572.28");
  EXPECT_EQ(Cents(month.incomeTax), "123.18");
  // The totals must equal their items exactly, so a total rounded apart from its item would fail
  // even where both print the same cents.
  EXPECT_EQ(month.gross, month.Items()[substitute_item::kGross]);
  EXPECT_EQ(month.incomeTax, month.Items()[substitute_item::kIncomeTax]);
  EXPECT_EQ(month.net, month.Items()[substitute_item::kNet]);
}

INSTANTIATE_TEST_SUITE_P(Editions, SubstitutesEditionTest,
                         ::testing::Values(EditionCase{"Substitutes", &kSubstitutesEdition},
                                           EditionCase{"SubstitutesFb", &kSubstitutesFbEdition}),
                         ::payroll::test::CaseName{});

// A substitute with net pay 1000.00 and tax 50.00: ΥΕ grade Β has no scale entry, so the pay is
// the family allowance for three children (120.00) and a border allowance, 1060.61 in all, less
// OAED 10.61 and the tax. Loans and unduly paid amounts are added back, so they leave the base
// as it is.
struct BaseCase {
  const char* name;
  Real48 postalSavings;
  Real48 depositsAndLoans;
  Real48 undulyPaid;
  // The net pay after the three amounts are withheld: 1000.00 - 20 - 30 - 5 = 945.00 in the second
  // case.
  const char* net;
};

class MonthlyBaseTest : public ::testing::TestWithParam<BaseCase> {};

TEST_P(MonthlyBaseTest, NetPlusTaxAndTheAmountsAddedBack) {
  const BaseCase& c = GetParam();
  R record = WorkedSubstitute();
  record.Set(R::kBranch, "ΥΕ16"_cp);
  record.Set(R::kChildren, 3);
  // Chosen to make the sum come out round: 120.00 + 940.61 = 1060.61, and 1060.61 - 10.61 - 50.00
  // = 1000.00.
  record.Set(R::kBorderAllowance, 940.61_r);
  record.Set(R::kMonthlyTax, 50_r);
  // The expected net has room for no deduction besides OAED, the tax and the three amounts of the
  // case, so the record must not count as insured with IKA.
  record.Set(R::kIkaInsured, 0);
  record.Set(R::kItem28Amount, c.postalSavings);
  record.Set(R::kItem29Amount, c.depositsAndLoans);
  record.Set(R::kItem26Amount, c.undulyPaid);
  const Edition& edition = kSubstitutesEdition;
  const PayComputation& computation = edition.payComputation;
  const PayMonth month = computation.Compute(
      record.Raw(), *computation.RulesFor({11, 2013}, StaffCategory::kTeaching));
  EXPECT_EQ(Cents(month.net), c.net);
  EXPECT_EQ(Cents(month.incomeTax), "50.00");
  // If FiguresOf returns by value, binding the reference directly to its member keeps the whole
  // result alive until the test ends.
  const TaxColumns& columns = FiguresOf(edition, month, record.Raw()).columns;
  // With loans the base is 945.00 + 50.00 + 20 + 30 + 5 = 1050.00, the same as 1000.00 + 50.00
  // without them; twelve months of it make 12600.00.
  EXPECT_EQ(Cents(columns.MonthlyBase()), "1050.00");
  EXPECT_EQ(Cents(columns.AnnualBase()), "12600.00");
}

INSTANTIATE_TEST_SUITE_P(Substitute, MonthlyBaseTest,
                         ::testing::Values(BaseCase{"NetAndTaxOnly", {}, {}, {}, "1000.00"},
                                           BaseCase{"WithLoans", 20_r, 30_r, 5_r, "945.00"}),
                         ::payroll::test::CaseName{});

// Column 12 shows the record's children in both editions; the family-burdens edition prints it
// nine characters wide.
struct ColumnCase {
  const char* name;
  const Edition* edition;
  // Length without the line end. Column 12 starts at offset 82, so 87 leaves it five characters
  // and 91 leaves it nine.
  std::size_t lineLength;
  const char* lastColumn;
};

class ColumnTwelveTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnTwelveTest, ChildrenRightAligned) {
  const ColumnCase& c = GetParam();
  const TaxColumns columns(1050_r);
  const ChildrenColumn& column = c.edition->childrenColumn;
  const std::string line = EmployeeLineText({1, "ΣΤΑΥΡΟΥ ΜΑΡΙΑ"_cp, {columns, 50_r, 2}}, column);
  // Fatal, because the cuts below rely on the length; it also shows that the line carries its own
  // line end.
  ASSERT_EQ(line.size(), c.lineLength + kLineEnd.size());
  const std::string text = line.substr(0, c.lineLength);
  EXPECT_EQ(text.substr(82), c.lastColumn);
}

INSTANTIATE_TEST_SUITE_P(Editions, ColumnTwelveTest,
                         ::testing::Values(ColumnCase{"Substitutes", &kSubstitutesEdition, 87,
                                                      "    2"},
                                           ColumnCase{"SubstitutesFbTwoChildren",
                                                      &kSubstitutesFbEdition, 91, "        2"}),
                         ::payroll::test::CaseName{});

// The two editions share the headings for none to five children and differ in the last one and in
// the note. Code page 737 takes one byte for a character, so the sizes are printed widths.
TEST(ColumnTwelveTextsTest, FamilyBurdensHeadingsAndNote) {
  const ChildrenColumn& fb = kSubstitutesFbEdition.childrenColumn;
  EXPECT_EQ(fb.headingTop, " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΟΙΚΟΓΕΝ"_cp);
  EXPECT_EQ(fb.headingBottom, " ΠΑΙΔ.  ΠΑΙΔΙ ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ.   ΒΑΡΗ"_cp);
  EXPECT_EQ(fb.headingTop.size(), 45u);
  EXPECT_EQ(fb.headingBottom.size(), 44u);
  EXPECT_EQ(fb.note,
            "Τέλος η στήλη 12 δείχνει τα Οικ. βάρη που υπάρχουν στη μισθ. κατάσταση (σε ευρώ)"_cp);

  const ChildrenColumn& plain = kSubstitutesEdition.childrenColumn;
  EXPECT_EQ(plain.headingTop, " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΑΡΙΘΜ"_cp);
  EXPECT_EQ(plain.headingBottom, " ΠΑΙΔ.  ΠΑΙΔΙ ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔΙΩΝ"_cp);
  EXPECT_EQ(
      plain.note,
      "Τέλος η στήλη 12 δείχνει τον αριθμό παιδιών που υπάρχουν στη μισθ. κατάσταση (σε ευρώ)"_cp);
}

struct NameCase {
  const char* name;
  const char* unitCode;
  int payYear;
  StaffCategory category;
  const char* baseName;  // UTF-8
};

class CompanionNameTest : public ::testing::TestWithParam<NameCase> {};

// The code is cut to eight characters first and loses its trailing blanks afterwards: "1234567 90"
// becomes "1234567 " and then "1234567". Trimming before the cut would leave two blanks in front
// of the next word.
TEST_P(CompanionNameTest, FirstEightCharactersOfTheCode) {
  const NameCase& c = GetParam();
  // Both editions must give the same name, so each case is tried on the two of them.
  for (const Edition* edition : {&kSubstitutesEdition, &kSubstitutesFbEdition})
    EXPECT_EQ(cp737::ToUtf8(edition->companionBaseName({c.unitCode, c.payYear, c.category})),
              c.baseName);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CompanionNameTest,
    ::testing::Values(NameCase{"Teaching", "9060201", 2013, StaffCategory::kTeaching,
                               "..\\xml\\9060201 ΣΥΝΟΛΑ 2013 ΙΚΑ"},
                      NameCase{"Administrative", "9060201", 2014, StaffCategory::kAdministrative,
                               "..\\xml\\9060201 ΣΥΝΟΛΑ 2014 ΙΚΑ  Διοικ"},
                      NameCase{"TenCharacterCode", "1234567890", 2013, StaffCategory::kTeaching,
                               "..\\xml\\12345678 ΣΥΝΟΛΑ 2013 ΙΚΑ"},
                      NameCase{"BlankInTheFirstEight", "1234567 90", 2013, StaffCategory::kTeaching,
                               "..\\xml\\1234567 ΣΥΝΟΛΑ 2013 ΙΚΑ"},
                      NameCase{"TrailingBlanks", "905  ", 2013, StaffCategory::kTeaching,
                               "..\\xml\\905 ΣΥΝΟΛΑ 2013 ΙΚΑ"}),
    ::payroll::test::CaseName{});

// The printed forms hold a name of at most 17 characters and a code of at most 5.
TEST(SubstituteItemTableTest, NamesAndCodesFitTheirColumns) {
  for (std::size_t i = 0; i < kSubstituteItemTable.size(); ++i) {
    // Sizes are bytes, which in code page 737 are characters, and trailing blanks count: item 33
    // takes 12 of its 17. An item with nothing to print would still need blanks, as empty texts
    // are refused.
    EXPECT_LE(kSubstituteItemTable[i].name.size(), 17u) << "item " << i;
    EXPECT_LE(kSubstituteItemTable[i].code.size(), 5u) << "item " << i;
    EXPECT_FALSE(kSubstituteItemTable[i].name.empty()) << "item " << i;
    EXPECT_FALSE(kSubstituteItemTable[i].code.empty()) << "item " << i;
  }
  EXPECT_EQ(kSubstituteItemTable[18].name, "ΤΕΑΧ"_cp);
  EXPECT_EQ(kSubstituteItemTable[33].name, "ΙΚΑ ΕΡΓΟΔΟΤ "_cp);
  EXPECT_EQ(kSubstituteItemTable[36].name, "ΣΤΟ ΔΙΚΑΙΟΥΧΟ"_cp);
}

}  // namespace
}  // namespace payroll
