/*
 * Describes the schools edition as one constant Edition object, which ties PayRecord and its
 * fields to the computation, the item table and the naming of the companion file.
 */
#include "editions/schools_edition.h"

#include <array>

#include "core/cp737.h"
#include "core/text.h"
#include "data/records.h"
#include "editions/calculator_computation.h"
#include "editions/children_columns.h"
#include "editions/schools_item_table.h"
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

// Built once, before main: the unified scale is small.
const CalculatorComputation<PayrollCalc, PayRecord> kSchoolsComputation({item::kGross,
                                                                         item::kIncomeTax,
                                                                         item::kNet});

}  // namespace

std::string SchoolsCompanionBaseName(const CompanionNameInput& input) {
  // Unit "AB  " and year 2011 give "..\xml\AB ΣΥΝΟΛΑ 2011".
  std::string name = "..\\xml\\" + TrimRight(input.unitCode) + " " + "ΣΥΝΟΛΑ"_cp + " " +
                     LongToStr(input.payYear, 4);
  // Gives administrative staff a file name of their own. The two leading blanks and the Latin i
  // among Greek letters belong to the name.
  if (input.category == StaffCategory::kAdministrative) name += "  Δiοικ"_cp;
  return name;
}

// constinit lets only constant initializers through. kSchoolsComputation is merely referred to
// here and is built during start-up, so no other static initializer should compute with it.
constinit const Edition kSchoolsEdition = {
    .recordSize = PayRecord::kSize,
    .teachingDirectory = "..\\sxoleia",
    .administrativeDirectory = "..\\dioik",
    .payComputation = kSchoolsComputation,
    .items = kSchoolsItemTable,
    .monthlyBaseItems = kMonthlyBaseItems,
    .fields = FieldsOf<PayRecord>(),
    .childrenColumn = kChildrenCountColumn,
    .companionBaseName = &SchoolsCompanionBaseName,
};

}  // namespace payroll
