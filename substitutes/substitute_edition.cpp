/*
 * Builds the two editions of the substitutes' statement, which share record size, directories, pay
 * computation and companion file name and differ in the children column alone. MakeEdition fills
 * in the common part; one edition borrows the schools statement's column, the other uses the
 * family-burdens column.
 */
#include "substitutes/substitute_edition.h"

#include <array>

#include "core/cp737.h"
#include "core/text.h"
#include "data/records.h"
#include "pay/unified_scale.h"
#include "substitutes/substitute_calc.h"

namespace payroll {

namespace {

using namespace literals;
namespace si = substitute_item;

// Net pay with the income tax, the unduly paid amount and the two loans added back.
constexpr std::array<std::size_t, 5> kMonthlyBaseItems = {
    si::kNet, si::kIncomeTax, si::kUndulyPaid, si::kPostalSavingsBank, si::kDepositsAndLoans,
};

std::unique_ptr<PayComputation> NewSubstitutePayComputation() {
  return std::make_unique<CalculatorComputation<SubstituteCalc, SubstitutePayRecord>>(
      si::kGross, si::kIncomeTax, kMonthlyBaseItems);
}

constexpr ChildrenColumn kFamilyBurdensColumn = {
    9,
    " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΟΙΚΟΓΕΝ"_cpv,
    " ΠΑΙΔ.  ΠΑΙΔΙ ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ.   ΒΑΡΗ"_cpv,
    "Τέλος η στήλη 12 δείχνει τα Οικ. βάρη που υπάρχουν στη μισθ. κατάσταση (σε ευρώ)"_cpv,
};

Edition MakeEdition(const ChildrenColumn& childrenColumn) {
  return {SubstitutePayRecord::kSize,
          "..\\anapl",
          "..\\danapl",
          &NewSubstitutePayComputation,
          FieldsOf<SubstitutePayRecord>(),
          childrenColumn,
          &SubstitutesCompanionBaseName};
}

}  // namespace

std::string SubstitutesCompanionBaseName(const CompanionNameInput& input) {
  // substr stops at the end of a shorter unit code, so such a code is taken whole; its trailing
  // blanks go, which leaves a single blank before ΣΥΝΟΛΑ.
  const std::string fileCode(input.unitCode.substr(0, UnitEntry::kFileCodeLength));
  std::string name = "..\\xml\\" + TrimRight(fileCode) + " " + "ΣΥΝΟΛΑ"_cp + " " +
                     LongToStr(input.payYear, 4) + " " + "ΙΚΑ"_cp;
  if (input.category == StaffCategory::kAdministrative) name += "  Διοικ"_cp;
  return name;
}

// The children column, its headings and its note are the schools statement's.
const Edition& SubstitutesEdition() {
  // Built on the first call, once even when threads race for it, and kept to the end of the
  // program, so the reference stays valid. Asking for the schools edition here avoids depending on
  // the initialization order between source files.
  static const Edition edition = MakeEdition(SchoolsEdition().childrenColumn);
  return edition;
}

const Edition& SubstitutesFbEdition() {
  static const Edition edition = MakeEdition(kFamilyBurdensColumn);
  return edition;
}

}  // namespace payroll
