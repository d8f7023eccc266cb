#include "editions/substitutes_edition.h"

#include <array>

#include "core/cp737.h"
#include "core/text.h"
#include "data/records.h"
#include "editions/calculator_computation.h"
#include "editions/children_columns.h"
#include "editions/substitute_item_table.h"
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

// Built once, before main, for both editions: the unified scale is small.
const CalculatorComputation<SubstituteCalc, SubstitutePayRecord> kSubstituteComputation(
    {si::kGross, si::kIncomeTax, si::kNet});

// The substitutes edition with the statement's last column as given.
constexpr Edition SubstitutesWith(const ChildrenColumn& childrenColumn) {
  return {
      .recordSize = SubstitutePayRecord::kSize,
      .teachingDirectory = "..\\anapl",
      .administrativeDirectory = "..\\danapl",
      .payComputation = kSubstituteComputation,
      .items = kSubstituteItemTable,
      .monthlyBaseItems = kMonthlyBaseItems,
      .fields = FieldsOf<SubstitutePayRecord>(),
      .childrenColumn = childrenColumn,
      .companionBaseName = &SubstitutesCompanionBaseName,
  };
}

}  // namespace

std::string SubstitutesCompanionBaseName(const CompanionNameInput& input) {
  const std::string fileCode(input.unitCode.substr(0, UnitEntry::kFileCodeLength));
  std::string name = "..\\xml\\" + TrimRight(fileCode) + " " + "ΣΥΝΟΛΑ"_cp + " " +
                     LongToStr(input.payYear, 4) + " " + "ΙΚΑ"_cp;
  if (input.category == StaffCategory::kAdministrative) name += "  Διοικ"_cp;
  return name;
}

constinit const Edition kSubstitutesEdition = SubstitutesWith(kChildrenCountColumn);
constinit const Edition kSubstitutesFbEdition = SubstitutesWith(kFamilyBurdensColumn);

}  // namespace payroll
