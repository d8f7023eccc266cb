/*
 * Compares the names and codes of the schools' pay items with the texts the printed forms expect,
 * one test for each case. The table holds its texts in code page 737 and the cases hold UTF-8, so
 * the test converts the table's side before comparing. The cases run from item 0 to item 44 in
 * order.
 */
#include "editions/schools_item_table.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp737.h"

namespace payroll {
namespace {

// A blank name or code is written out with its exact number of spaces, never as an empty string,
// because the comparison counts them.
struct ItemCase {
  std::size_t index;
  const char* name;  // UTF-8
  const char* code;
};

// The suite is instantiated without a name generator, so GoogleTest numbers the tests by position;
// while the cases stay in index order, test 24 is item 24.
class PayItemEntry : public ::testing::TestWithParam<ItemCase> {};

TEST_P(PayItemEntry, NameAndCodeAsPrinted) {
  const ItemCase& c = GetParam();
  // The index is not checked against the table's size, so a case past its end would read outside
  // it. Blanks at the end count as well: item 19 is expected with one.
  EXPECT_EQ(cp737::ToUtf8(kSchoolsItemTable[c.index].name), c.name);
  EXPECT_EQ(cp737::ToUtf8(kSchoolsItemTable[c.index].code), c.code);
}

// Every item whose text a printed form depends on, blanks included: they are four spaces,
// except the codes of item 24 (two), item 38 (five) and items 41-44 (three).
INSTANTIATE_TEST_SUITE_P(
    Table, PayItemEntry,
    ::testing::Values(
        ItemCase{0, "ΒΑΣΙΚΟΣ ΜΙΣΘΟΣ", "0211"}, ItemCase{1, "ΟΙΚΟΓΕΝ. ΠΑΡΟΧΗ", "0213"},
        ItemCase{2, "    ", "    "}, ItemCase{3, "ΔΙΑΦΟΡΑ ΜΕΙΩΣΗΣ", "0221"},
        ItemCase{4, "ΕΠΙΔΟΜΑ ΕΟΡΤΩΝ", "0218"}, ItemCase{5, "ΕΠΙΚ.& ΠΑΡΑΜΕΘ.", "0228"},
        ItemCase{6, "    ", "    "}, ItemCase{7, "ΕΠΙΔΟΜΑ ΘΕΣΗΣ", "0227"},
        ItemCase{8, "    ", "    "}, ItemCase{9, "    ", "    "},
        ItemCase{10, "ΚΙΝΗΤΡΟ ΕΠ.ΣΤΟΧΩΝ", "    "}, ItemCase{11, "ΜΕΡΙΚΟ ΣΥΝΟΛΟ", "    "},
        ItemCase{12, "    ", "    "}, ItemCase{13, "ΕΠΙΚ.ΕΡΓΟΔ. 0292", "0292"},
        ItemCase{14, "ΑΚΑΘΑΡΙΣΤΑ", "    "}, ItemCase{15, "ΦΟΡΟΣ ΕΙΣΟΔΗΜΑΤ.", "0113"},
        ItemCase{16, "ΥΓΕΙΟΝ.ΠΕΡΙΘΑΛΨΗ", "0811"}, ItemCase{17, "ΜΤΠΥ", "82419"},
        ItemCase{18, "ΜΤ ΝΕΟΔΙΟΡΙΣΜΟΥ", "82419"}, ItemCase{19, "ΤΕΑΔΥ ", "82974"},
        ItemCase{20, "ΤΕΑΔΥ ΝΕΟΔΙΟΡΙΣΜ.", "82974"}, ItemCase{21, "ΕΞΑΓΟΡΑ ΤΕΑΔΥ", "82974"},
        ItemCase{22, "ΤΑΜΕΙΟ ΠΡΟΝΟΙΑΣ", "82627"}, ItemCase{23, "ΣΥΝΤΑΞΗ 0824", "0824"},
        ItemCase{24, "ΚΑΤΑΣΧΕΣΗ-ΔΙΑΤΡΟΦ", "  "}, ItemCase{25, "ΤΣΜΕΔΕ ΣΥΝΤΑΞΗ", "82637"},
        ItemCase{26, "ΕΙΔ.ΠΡΟΣ.ΤΣΜΕΔΕ", "82637"}, ItemCase{27, "ΕΦ'ΑΠΑΞ ΤΣΜΕΔΕ", "82637"},
        ItemCase{28, "ΤΣΜΕΔΕ ΚΥΤ", "82302"}, ItemCase{29, "ΤΣΜΕΔΕ ΕΠΙΚ.ΑΣΦΑΛ", "82637"},
        ItemCase{30, "ΤΑΧ.ΤΑΜ.ΚΑΤΑΝΑΛ", "82642"}, ItemCase{31, "ΔΙΑΔ.ΑΣΦΑΛ. 0825", "0825"},
        ItemCase{32, "ΤΑΧ.ΤΑΜΙΕΥΤΗΡΙΟ", "82642"}, ItemCase{33, "ΠΑΡΑΚ.& ΔΑΝΕΙΩΝ", "82625"},
        ItemCase{34, "ΔΑΝΕΙΟ ΤΕΑΔΥ", "82975"}, ItemCase{35, "ΔΑΝΕΙΟ ΜΤΠΥ", "82420"},
        ItemCase{36, "ΕΙΣΦ.ΑΛΛΗΛΕΓΓΥΗΣ", "0828"}, ItemCase{37, "ΟΔΔΥ", "82499"},
        ItemCase{38, "ΣΥΝΔΙΚ.ΣΥΝΔΡΟΜΗ", "     "}, ItemCase{39, "ΑΧΡ.ΚΑΤΑΒΛΗΘΕΝΤΑ", "3241"},
        ItemCase{40, "ΛΟΓΩ ΑΠΕΡΓΙΑΣ", "3243"}, ItemCase{41, "ΣΥΝΟΛΟ ΚΡΑΤΗΣΕΩΝ", "   "},
        ItemCase{42, "ΚΑΘΑΡΑ", "   "}, ItemCase{43, "Α' ΔΕΚΑΠΕΝΘΗΜΕΡΟ", "   "},
        ItemCase{44, "Β' ΔΕΚΑΠΕΝΘΗΜΕΡΟ", "   "}));

}  // namespace
}  // namespace payroll
