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

// The substitutes' pay computation behind the edition seam; it owns the unified scale, built
// once when the computation is made.
class SubstitutePayComputation final : public PayComputation {
 public:
  SubstitutePayComputation() : scale_(BuildUnifiedScale()), calc_(scale_) {}

  void Init(PayPeriod period, StaffCategory category) override { calc_.Init(period, category); }
  void Compute(RecordView record) override {
    record_.Assign(record);
    calc_.Compute(record_);
  }
  std::span<const Real48> Items() const override { return calc_.Items(); }
  std::string_view PeriodTitle() const override { return calc_.PeriodTitle(); }
  std::size_t GrossItem() const override { return si::kGross; }
  std::size_t TaxItem() const override { return si::kIncomeTax; }
  std::span<const std::size_t> MonthlyBaseItems() const override { return kMonthlyBaseItems; }

 private:
  UnifiedScale scale_;
  SubstituteCalc calc_;
  SubstitutePayRecord record_;
};

std::unique_ptr<PayComputation> NewSubstitutePayComputation() {
  return std::make_unique<SubstitutePayComputation>();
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
  const std::string fileCode(input.unitCode.substr(0, UnitEntry::kFileCodeLength));
  std::string name = "..\\xml\\" + TrimRight(fileCode) + " " + "ΣΥΝΟΛΑ"_cp + " " +
                     LongToStr(input.payYear, 4) + " " + "ΙΚΑ"_cp;
  if (input.category == StaffCategory::kAdministrative) name += "  Διοικ"_cp;
  return name;
}

// The children column, its headings and its note are the schools statement's.
const Edition& SubstitutesEdition() {
  static const Edition edition = MakeEdition(SchoolsEdition().childrenColumn);
  return edition;
}

const Edition& SubstitutesFbEdition() {
  static const Edition edition = MakeEdition(kFamilyBurdensColumn);
  return edition;
}

}  // namespace payroll
