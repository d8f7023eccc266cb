#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/cp737.h"
#include "core/real48.h"

namespace payroll {

inline constexpr std::size_t kPayItemCount = 45;

// One employee's month: the amounts of the pay items, indexed as in PayItemTable.
using PayItems = std::array<Real48, kPayItemCount>;

// Items 0-12 have the same meaning in every edition's item list: the earnings 0-10, the
// subtotal 11 and the working slot 12 of the old-scale pass. The earnings passes write them.
inline constexpr std::size_t kEarningSlots = 13;
using EarningSlots = std::span<Real48, kEarningSlots>;
using ConstEarningSlots = std::span<const Real48, kEarningSlots>;

// The earning slots at the start of an edition's item array.
template <std::size_t N>
EarningSlots EarningSlotsOf(std::array<Real48, N>& items) {
  static_assert(N > kEarningSlots);
  return std::span(items).template first<kEarningSlots>();
}

namespace item {
inline constexpr std::size_t kBasicSalary = 0;
inline constexpr std::size_t kFamilyAllowance = 1;
inline constexpr std::size_t kItem2 = 2;
inline constexpr std::size_t kReductionDifference = 3;
inline constexpr std::size_t kFestiveAllowance = 4;
inline constexpr std::size_t kBorderAllowance = 5;
inline constexpr std::size_t kItem6 = 6;
inline constexpr std::size_t kPositionAllowance = 7;
inline constexpr std::size_t kItem8 = 8;
inline constexpr std::size_t kItem9 = 9;
inline constexpr std::size_t kTargetsIncentive = 10;
inline constexpr std::size_t kSubtotal = 11;
inline constexpr std::size_t kWorkingSlot = 12;
inline constexpr std::size_t kEmployerContributions = 13;
inline constexpr std::size_t kGross = 14;
inline constexpr std::size_t kIncomeTax = 15;
inline constexpr std::size_t kHealthCare = 16;
inline constexpr std::size_t kMtpy = 17;
inline constexpr std::size_t kMtNewAppointee = 18;
inline constexpr std::size_t kTeady = 19;
inline constexpr std::size_t kTeadyNewAppointee = 20;
inline constexpr std::size_t kTeadyBuyBack = 21;
inline constexpr std::size_t kProvidentFund = 22;
inline constexpr std::size_t kPension = 23;
inline constexpr std::size_t kItem24 = 24;
inline constexpr std::size_t kTsmedePension = 25;
inline constexpr std::size_t kTsmedeSpecial = 26;
inline constexpr std::size_t kTsmedeLumpSum = 27;
inline constexpr std::size_t kTsmedeKyt = 28;
inline constexpr std::size_t kTsmedeSupplementary = 29;
inline constexpr std::size_t kConsumerLoans = 30;
inline constexpr std::size_t kSuccessiveInsurance = 31;
inline constexpr std::size_t kPostalSavingsBank = 32;
inline constexpr std::size_t kDepositsAndLoans = 33;
inline constexpr std::size_t kTeadyLoan = 34;
inline constexpr std::size_t kMtpyLoan = 35;
inline constexpr std::size_t kSolidarity = 36;
inline constexpr std::size_t kOddy = 37;
inline constexpr std::size_t kUnionDues = 38;
inline constexpr std::size_t kUndulyPaid = 39;
inline constexpr std::size_t kStrike = 40;
inline constexpr std::size_t kTotalDeductions = 41;
inline constexpr std::size_t kNet = 42;
inline constexpr std::size_t kFirstHalf = 43;
inline constexpr std::size_t kSecondHalf = 44;

inline constexpr std::size_t kFirstEarning = 0;
inline constexpr std::size_t kLastEarning = 10;
inline constexpr std::size_t kFirstDeduction = 15;
inline constexpr std::size_t kLastDeduction = 40;

// The items that loan slots 0-7 of the record become, in slot order.
inline constexpr std::array<std::size_t, 8> kLoanItems = {
    kUndulyPaid,
    kConsumerLoans,
    kSuccessiveInsurance,
    kPostalSavingsBank,
    kDepositsAndLoans,
    kTeadyLoan,
    kMtpyLoan,
    kOddy,
};
}  // namespace item

// Printed name (at most 17 characters) and payroll code (at most 5) of a pay item, in code
// page 737. Items without a name or code hold blanks, as the printed forms expect.
struct PayItemInfo {
  std::string_view name;
  std::string_view code;
};

inline constexpr std::array<PayItemInfo, kPayItemCount> PayItemTable = [] {
  using namespace literals;
  constexpr std::string_view kBlank = "    ";
  return std::array<PayItemInfo, kPayItemCount>{{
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
