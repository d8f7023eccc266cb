/*
 * Supplies the names and codes of the substitutes' pay items as a compile-time array, which
 * SubstitutesWith hands to both substitutes editions. Entry k describes element k of
 * SubstituteItems, so the two lists must change together. The rows line up with the schools table
 * through the thirteenth and differ in order after it, so neither table can stand in for the
 * other.
 */
#pragma once

#include <array>
#include <string_view>
#include <tuple>

#include "core/cp737.h"
#include "report/edition.h"
#include "substitutes/substitute_items.h"

namespace payroll {

// Printed name and payroll code of each substitute pay item, in code page 737; items without
// a name or code hold four blanks.
inline constexpr std::array<PayItemInfo, std::tuple_size_v<SubstituteItems>> kSubstituteItemTable =
    [] {
      using namespace literals;
      // A view of a literal, so its copies in the table outlast the lambda.
      constexpr std::string_view kBlank = "    ";
      // The array's length rejects an extra row, but a missing one shifts the names after it. A
      // code does not identify a row: 82302 stands on two and 82637 on three.
      return std::array<PayItemInfo, std::tuple_size_v<SubstituteItems>>{{
          {"ΜΙΣΘΟΣ ΚΛΙΜΑΚΙΟΥ"_cpv, "0211"},
          {"ΟΙΚΟΓΕΝ. ΠΑΡΟΧΗ"_cpv, "0213"},
          {kBlank, kBlank},
          {"ΔΙΑΦΟΡΑ ΜΕΙΩΣΗΣ"_cpv, "0221"},
          {"ΕΠΙΔΟΜΑ ΕΟΡΤΩΝ"_cpv, "0218"},
          {"ΕΠΙΚ.& ΠΑΡΑΜΕΘΟΡΙ"_cpv, "0228"},
          {kBlank, kBlank},
          {"ΕΠΙΔΟΜΑ ΘΕΣΗΣ"_cpv, "0215"},
          {kBlank, kBlank},
          {kBlank, kBlank},
          {"ΚΙΝΗΤΡΟ ΕΠ.ΣΤΟΧΩΝ"_cpv, kBlank},
          {"ΜΕΡΙΚΟ ΣΥΝΟΛΟ"_cpv, kBlank},
          {kBlank, kBlank},
          {"ΙΚΑ ΕΡΓΟΔΟΤΗ"_cpv, "0291"},
          {"ΕΠΙΚ.ΕΡΓΟΔ. 0352"_cpv, "0292"},
          {"ΑΚΑΘΑΡΙΣΤΑ"_cpv, kBlank},
          {"ΦΟΡΟΣ ΕΙΣΟΔΗΜΑΤ."_cpv, "0113"},
          {"ΜΤΠΥ"_cpv, "82419"},
          {"ΤΕΑΧ"_cpv, "82619"},
          {"ΣΥΝΔΙΚΑΛΙΣΤΙΚΗ ΕΙ"_cpv, kBlank},
          {"ΤΣΜΕΔΕ ΣΥΝΤΑΞΗ"_cpv, "82637"},
          {"ΕΙΔ.ΠΡΟΣ.ΤΣΜΕΔΕ"_cpv, "82637"},
          {"ΟΑΕΔ"_cpv, kBlank},
          {"ΕΦ'ΑΠΑΞ ΤΣΜΕΔΕ"_cpv, "82637"},
          {"ΤΣΜΕΔΕ ΚΥΤ"_cpv, "82302"},
          {"ΤΣΜΕΔΕ ΕΠΙΚ.ΑΣΦΑΛ"_cpv, "82302"},
          {"ΑΧΡ.ΚΑΤΑΒΛΗΘΕΝΤΑ"_cpv, kBlank},
          {"ΛΟΓΩ ΑΠΕΡΓΙΑΣ"_cpv, kBlank},
          {"ΤΑΧ.ΤΑΜΙΕΥΤΗΡΙΟ"_cpv, "82642"},
          {"ΠΑΡΑΚ.& ΔΑΝΕΙΩΝ"_cpv, "82625"},
          {"ΤΠΔΥ"_cpv, "82627"},
          {"ΣΥΝΟΛΟ ΚΡΑΤΗΣΕΩΝ"_cpv, kBlank},
          {"ΚΑΘΑΡΑ"_cpv, kBlank},
          {"ΙΚΑ ΕΡΓΟΔΟΤ "_cpv, kBlank},
          {"ΙΚΑ ΑΣΦΑΛΙΣΜΕΝΟΥ"_cpv, kBlank},
          {"ΣΥΝΟΛΟ ΙΚΑ"_cpv, kBlank},
          {"ΣΤΟ ΔΙΚΑΙΟΥΧΟ"_cpv, kBlank},
          {"Α' ΔΕΚΑΠΕΝΘΗΜΕΡΟ"_cpv, kBlank},
          {"Β' ΔΕΚΑΠΕΝΘΗΜΕΡΟ"_cpv, kBlank},
      }};
    }();

}  // namespace payroll
