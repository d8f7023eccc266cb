#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/cp737.h"
#include "core/real48.h"
#include "pay/pay_items.h"

namespace payroll {

inline constexpr std::size_t kSubstituteItemCount = 39;

// One substitute's month: the amounts of the pay items, indexed as in SubstituteItemTable.
// Items 0-12 mean what they mean in the schools edition (earnings, subtotal, working slot).
using SubstituteItems = std::array<Real48, kSubstituteItemCount>;

namespace substitute_item {
inline constexpr std::size_t kIkaEmployerShare = 13;
inline constexpr std::size_t kEmployerShares = 14;
inline constexpr std::size_t kGross = 15;
inline constexpr std::size_t kIncomeTax = 16;
inline constexpr std::size_t kTeach = 18;
inline constexpr std::size_t kTsmedePension = 20;
inline constexpr std::size_t kTsmedeSpecial = 21;
inline constexpr std::size_t kOaed = 22;
inline constexpr std::size_t kTsmedeLumpSum = 23;
inline constexpr std::size_t kTsmedeKyt = 24;
inline constexpr std::size_t kTsmedeSupplementary = 25;
inline constexpr std::size_t kUndulyPaid = 26;
inline constexpr std::size_t kStrike = 27;
inline constexpr std::size_t kPostalSavingsBank = 28;
inline constexpr std::size_t kDepositsAndLoans = 29;
inline constexpr std::size_t kTotalDeductions = 31;
inline constexpr std::size_t kNet = 32;
inline constexpr std::size_t kIkaEmployer = 33;
inline constexpr std::size_t kIkaInsured = 34;
inline constexpr std::size_t kIkaTotal = 35;
inline constexpr std::size_t kToBeneficiary = 36;
inline constexpr std::size_t kFirstHalf = 37;
inline constexpr std::size_t kSecondHalf = 38;

inline constexpr std::size_t kFirstDeduction = 16;
inline constexpr std::size_t kLastDeduction = 30;
}  // namespace substitute_item

// Printed name and payroll code of each substitute pay item, in code page 737; items without
// a name or code hold four blanks.
inline constexpr std::array<PayItemInfo, kSubstituteItemCount> SubstituteItemTable = [] {
  using namespace literals;
  constexpr std::string_view kBlank = "    ";
  return std::array<PayItemInfo, kSubstituteItemCount>{{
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
