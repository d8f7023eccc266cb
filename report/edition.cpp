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

// The schools pay computation behind the edition seam; it owns the unified scale, built once
// when the computation is made.
class SchoolsPayComputation final : public PayComputation {
 public:
  SchoolsPayComputation() : scale_(BuildUnifiedScale()), calc_(scale_) {}

  void Init(PayPeriod period, StaffCategory category) override { calc_.Init(period, category); }
  void Compute(RecordView record) override {
    record_.Assign(record);
    calc_.Compute(record_);
  }
  std::span<const Real48> Items() const override { return calc_.Items(); }
  std::string_view PeriodTitle() const override { return calc_.PeriodTitle(); }
  std::size_t GrossItem() const override { return item::kGross; }
  std::size_t TaxItem() const override { return item::kIncomeTax; }
  std::span<const std::size_t> MonthlyBaseItems() const override { return kMonthlyBaseItems; }

 private:
  UnifiedScale scale_;
  PayrollCalc calc_;
  PayRecord record_;
};

std::unique_ptr<PayComputation> NewSchoolsPayComputation() {
  return std::make_unique<SchoolsPayComputation>();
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
