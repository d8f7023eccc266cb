#include "report/edition.h"

#include <array>

#include "core/cp737.h"
#include "core/text.h"
#include "data/records.h"
#include "pay/pay_items.h"
#include "pay/payroll_calc.h"
#include "pay/unified_scale.h"

namespace payroll {

namespace {

using namespace literals;

// Net pay with the income tax and the loans and similar deductions added back, in this order.
constexpr std::array<std::size_t, 10> kMonthlyBaseItems = {
    item::kNet, item::kIncomeTax, item::kUndulyPaid, 32, 33, 37, 31, 34, 35, 30,
};

std::unique_ptr<PayComputation> NewSchoolsPayComputation() {
  return std::make_unique<CalculatorComputation<PayrollCalc, PayRecord>>(
      item::kGross, item::kIncomeTax, kMonthlyBaseItems);
}

// "..\xml\" + the whole unit code + " ΣΥΝΟΛΑ " + the pay year; the administrative staff's name
// ends in "  Δiοικ", whose second letter is a Latin i.
std::string SchoolsCompanionBaseName(const CompanionNameInput& input) {
  std::string name = "..\\xml\\" + TrimRight(input.unitCode) + " " + "ΣΥΝΟΛΑ"_cp + " " +
                     LongToStr(input.payYear, 4);
  if (input.category == StaffCategory::kAdministrative) name += "  Δiοικ"_cp;
  return name;
}

constexpr Edition kSchools = {
    PayRecord::kSize,
    "..\\sxoleia",
    "..\\dioik",
    &NewSchoolsPayComputation,
    FieldsOf<PayRecord>(),
    {
        5,
        " ΧΩΡΙΣ  ΜΕ 1  ΜΕ 2  ΜΕ 3  ΜΕ 4  ΜΕ 5  ΑΡΙΘΜ"_cpv,
        " ΠΑΙΔ.  ΠΑΙΔΙ ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔ. ΠΑΙΔΙΩΝ"_cpv,
        "Τέλος η στήλη 12 δείχνει τον αριθμό παιδιών που υπάρχουν στη μισθ. κατάσταση (σε ευρώ)"_cpv,
    },
    &SchoolsCompanionBaseName,
};

}  // namespace

const Edition& SchoolsEdition() {
  return kSchools;
}

}  // namespace payroll
