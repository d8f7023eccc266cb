#include "editions/schools_edition.h"

#include <array>

#include "core/cp737.h"
#include "core/text.h"
#include "data/records.h"
#include "editions/calculator_computation.h"
#include "editions/children_columns.h"
#include "pay/pay_items.h"
#include "pay/payroll_calc.h"

namespace payroll {

namespace {

using namespace literals;

// Net pay with the income tax and the loans and similar deductions added back, in this order.
constexpr std::array<std::size_t, 10> kMonthlyBaseItems = {
    item::kNet,
    item::kIncomeTax,
    item::kUndulyPaid,
    item::kPostalSavingsBank,
    item::kDepositsAndLoans,
    item::kOddy,
    item::kSuccessiveInsurance,
    item::kTeadyLoan,
    item::kMtpyLoan,
    item::kConsumerLoans,
};

const PayComputation& SchoolsPayComputation() {
  static const CalculatorComputation<PayrollCalc, PayRecord> computation(
      {item::kGross, item::kIncomeTax, item::kNet});
  return computation;
}

constexpr Edition kSchools = {
    PayRecord::kSize,       "..\\sxoleia",        "..\\dioik",
    &SchoolsPayComputation, PayItemTable,         kMonthlyBaseItems,
    FieldsOf<PayRecord>(),  kChildrenCountColumn, &SchoolsCompanionBaseName,
};

}  // namespace

std::string SchoolsCompanionBaseName(const CompanionNameInput& input) {
  std::string name = "..\\xml\\" + TrimRight(input.unitCode) + " " + "ΣΥΝΟΛΑ"_cp + " " +
                     LongToStr(input.payYear, 4);
  if (input.category == StaffCategory::kAdministrative) name += "  Δiοικ"_cp;
  return name;
}

const Edition& SchoolsEdition() {
  return kSchools;
}

}  // namespace payroll
