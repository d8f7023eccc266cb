#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

#include "pay/unified_scale.h"
#include "report/edition.h"

namespace payroll {

// Where an edition's item list keeps what the statement reads.
struct StatementItemNumbers {
  std::size_t gross;
  std::size_t incomeTax;
  std::size_t net;
};

// An edition's calculator behind the seam: Calc computes a Record of the edition's layout into
// a month whose `items` use the edition's numbering. The unified scale is built once, when the
// computation is made, and Calc's rules of a period (Calc::Rules, made by Calc::RulesFor) once
// for a run.
template <class Calc, class Record>
class CalculatorComputation final : public PayComputation {
 public:
  explicit CalculatorComputation(StatementItemNumbers numbers)
      : scale_(BuildUnifiedScale()), calc_(scale_), numbers_(numbers) {}
  CalculatorComputation(const CalculatorComputation&) = delete;
  CalculatorComputation& operator=(const CalculatorComputation&) = delete;

  std::unique_ptr<const PeriodRules> RulesFor(PayPeriod period,
                                              StaffCategory category) const override {
    return std::make_unique<const CalcRules>(period, category);
  }

  PayMonth Compute(RecordView bytes, const PeriodRules& rules) const override {
    Record record;
    record.Assign(bytes);
    PayMonth result;
    if constexpr (kFormsItemsInPlace) {
      result.incomeTaxBeforeRounding =
          calc_.Compute(record, RulesOf(rules), result.amounts).taxBeforeRounding;
      result.itemCount = result.amounts.size();
    } else {
      const auto month = calc_.Compute(record, RulesOf(rules));
      static_assert(month.items.size() <= kMaxPayItems);
      std::copy(month.items.begin(), month.items.end(), result.amounts.begin());
      result.itemCount = month.items.size();
      result.incomeTaxBeforeRounding = month.taxBeforeRounding;
    }
    result.gross = result.amounts[numbers_.gross];
    result.incomeTax = result.amounts[numbers_.incomeTax];
    result.net = result.amounts[numbers_.net];
    return result;
  }

 private:
  // The calculator's own rules beside the period and the category.
  struct CalcRules final : PeriodRules {
    CalcRules(PayPeriod period, StaffCategory category)
        : PeriodRules(period, category), calc(Calc::RulesFor(period, category)) {}
    typename Calc::Rules calc;
  };

  // The calculator's part of rules this computation built.
  static const typename Calc::Rules& RulesOf(const PeriodRules& rules) {
    return static_cast<const CalcRules&>(rules).calc;
  }

  // A calculator whose item list is the statement's forms the items in the result itself.
  static constexpr bool kFormsItemsInPlace =
      requires(const Calc& calc, const Record& record, const PeriodRules& rules, PayMonth& month) {
    calc.Compute(record, RulesOf(rules), month.amounts);
  };

  UnifiedScale scale_;  // before calc_, which keeps a reference to it
  Calc calc_;
  StatementItemNumbers numbers_;
};

}  // namespace payroll
