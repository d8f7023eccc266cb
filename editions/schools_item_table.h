/*
 * Holds the names and codes of the schools edition's pay items in one constant array, filled at
 * compile time. The array takes its length from the PayItems tuple and entry k describes item k,
 * so adding, removing or moving an item there needs the same change here.
 */
#pragma once

#include <array>
#include <string_view>
#include <tuple>

#include "core/cp737.h"
#include "pay/pay_items.h"
#include "report/edition.h"

namespace payroll {

// Printed name and payroll code of each schools pay item, in code page 737.
inline constexpr std::array<PayItemInfo, std::tuple_size_v<PayItems>> kSchoolsItemTable = [] {
  using namespace literals;
  // The view points at a string literal, which lives as long as the program, so entries made from
  // it stay valid after the lambda returns.
  constexpr std::string_view kBlank = "    ";
  // Position alone ties a row to its item, as codes repeat: 82637 stands on four rows. An extra
  // row does not compile, while a dropped one moves every later name onto the item before it.
  return std::array<PayItemInfo, std::tuple_size_v<PayItems>>{{
      {"ΒΑΣΙΚΟΣ ΜΙΣΘΟΣ"_cpv, "0211"},
      {"ΟΙΚΟΓΕΝ. ΠΑΡΟΧΗ"_cpv, "0213"},
      {kBlank, kBlank},
      {"ΔΙΑΦΟΡΑ ΜΕΙΩΣΗΣ"_cpv, "0221"},
      {"ΕΠΙΔΟΜΑ ΕΟΡΤΩΝ"_cpv, "0218"},
      {"ΕΠΙΚ.& ΠΑΡΑΜΕΘ."_cpv, "0228"},
      {kBlank, kBlank},
      {"ΕΠΙΔΟΜΑ ΘΕΣΗΣ"_cpv, "0227"},
      {kBlank, kBlank},
      {kBlank, kBlank},
      {"ΚΙΝΗΤΡΟ ΕΠ.ΣΤΟΧΩΝ"_cpv, kBlank},
      {"ΜΕΡΙΚΟ ΣΥΝΟΛΟ"_cpv, kBlank},
      {kBlank, kBlank},
      {"ΕΠΙΚ.ΕΡΓΟΔ. 0292"_cpv, "0292"},
      {"ΑΚΑΘΑΡΙΣΤΑ"_cpv, kBlank},
      {"ΦΟΡΟΣ ΕΙΣΟΔΗΜΑΤ."_cpv, "0113"},
      {"ΥΓΕΙΟΝ.ΠΕΡΙΘΑΛΨΗ"_cpv, "0811"},
      {"ΜΤΠΥ"_cpv, "82419"},
      {"ΜΤ ΝΕΟΔΙΟΡΙΣΜΟΥ"_cpv, "82419"},
      {"ΤΕΑΔΥ "_cpv, "82974"},
      {"ΤΕΑΔΥ ΝΕΟΔΙΟΡΙΣΜ."_cpv, "82974"},
      {"ΕΞΑΓΟΡΑ ΤΕΑΔΥ"_cpv, "82974"},
      {"ΤΑΜΕΙΟ ΠΡΟΝΟΙΑΣ"_cpv, "82627"},
      {"ΣΥΝΤΑΞΗ 0824"_cpv, "0824"},
      {"ΚΑΤΑΣΧΕΣΗ-ΔΙΑΤΡΟΦ"_cpv, "  "},
      {"ΤΣΜΕΔΕ ΣΥΝΤΑΞΗ"_cpv, "82637"},
      {"ΕΙΔ.ΠΡΟΣ.ΤΣΜΕΔΕ"_cpv, "82637"},
      {"ΕΦ'ΑΠΑΞ ΤΣΜΕΔΕ"_cpv, "82637"},
      {"ΤΣΜΕΔΕ ΚΥΤ"_cpv, "82302"},
      {"ΤΣΜΕΔΕ ΕΠΙΚ.ΑΣΦΑΛ"_cpv, "82637"},
      {"ΤΑΧ.ΤΑΜ.ΚΑΤΑΝΑΛ"_cpv, "82642"},
      {"ΔΙΑΔ.ΑΣΦΑΛ. 0825"_cpv, "0825"},
      {"ΤΑΧ.ΤΑΜΙΕΥΤΗΡΙΟ"_cpv, "82642"},
      {"ΠΑΡΑΚ.& ΔΑΝΕΙΩΝ"_cpv, "82625"},
      {"ΔΑΝΕΙΟ ΤΕΑΔΥ"_cpv, "82975"},
      {"ΔΑΝΕΙΟ ΜΤΠΥ"_cpv, "82420"},
      {"ΕΙΣΦ.ΑΛΛΗΛΕΓΓΥΗΣ"_cpv, "0828"},
      {"ΟΔΔΥ"_cpv, "82499"},
      {"ΣΥΝΔΙΚ.ΣΥΝΔΡΟΜΗ"_cpv, "     "},
      {"ΑΧΡ.ΚΑΤΑΒΛΗΘΕΝΤΑ"_cpv, "3241"},
      {"ΛΟΓΩ ΑΠΕΡΓΙΑΣ"_cpv, "3243"},
      {"ΣΥΝΟΛΟ ΚΡΑΤΗΣΕΩΝ"_cpv, "   "},
      {"ΚΑΘΑΡΑ"_cpv, "   "},
      {"Α' ΔΕΚΑΠΕΝΘΗΜΕΡΟ"_cpv, "   "},
      {"Β' ΔΕΚΑΠΕΝΘΗΜΕΡΟ"_cpv, "   "},
  }};
}();

}  // namespace payroll
