#include "editions/substitutes_edition.h"

#include <array>

#include "core/cp737.h"
#include "core/text.h"
#include "data/records.h"
#include "editions/calculator_computation.h"
#include "editions/children_columns.h"
#include "substitutes/substitute_calc.h"
#include "substitutes/substitute_items.h"

namespace payroll {

namespace {

using namespace literals;
namespace si = substitute_item;

// Net pay with the income tax, the unduly paid amount and the two loans added back.
constexpr std::array<std::size_t, 5> kMonthlyBaseItems = {
    si::kNet, si::kIncomeTax, si::kUndulyPaid, si::kPostalSavingsBank, si::kDepositsAndLoans,
};

const PayComputation& SubstitutePayComputation() {
  static const CalculatorComputation<SubstituteCalc, SubstitutePayRecord> computation(
      {si::kGross, si::kIncomeTax, si::kNet});
  return computation;
}

Edition MakeEdition(const ChildrenColumn& childrenColumn) {
  return {SubstitutePayRecord::kSize,      "..\\anapl",         "..\\danapl",
          &SubstitutePayComputation,       SubstituteItemTable, kMonthlyBaseItems,
          FieldsOf<SubstitutePayRecord>(), childrenColumn,      &SubstitutesCompanionBaseName};
}

}  // namespace

std::string SubstitutesCompanionBaseName(const CompanionNameInput& input) {
  const std::string fileCode(input.unitCode.substr(0, UnitEntry::kFileCodeLength));
  std::string name = "..\\xml\\" + TrimRight(fileCode) + " " + "ΣΥΝΟΛΑ"_cp + " " +
                     LongToStr(input.payYear, 4) + " " + "ΙΚΑ"_cp;
  if (input.category == StaffCategory::kAdministrative) name += "  Διοικ"_cp;
  return name;
}

const Edition& SubstitutesEdition() {
  static const Edition edition = MakeEdition(kChildrenCountColumn);
  return edition;
}

const Edition& SubstitutesFbEdition() {
  static const Edition edition = MakeEdition(kFamilyBurdensColumn);
  return edition;
}

}  // namespace payroll
