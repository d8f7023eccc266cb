#include <optional>
#include <string>
#include <vector>

#include "core/errors.h"
#include "editions/schools_edition.h"
#include "editions/substitutes_edition.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "pay/pay_items.h"
#include "report/edition.h"
#include "report/statement_figures.h"
#include "report/tax_scale.h"
#include "substitutes/substitute_items.h"

namespace payroll::fuzz {
namespace {

using namespace literals;

// The item that an edition's net rounding makes a multiple of its step.
struct RoundedNet {
  std::size_t item;
  std::size_t taxItem;
  Real48 step;
};

// A month as the statement sees it: the pay items and the tax columns, or the code the
// computation stopped with.
struct Month {
  std::vector<Real48> items;
  std::optional<TaxColumns> columns;
  int stop = 0;
  int runError = 0;
};

bool SameColumns(const TaxColumns& a, const TaxColumns& b) {
  for (int k = 0; k < kChildClasses; ++k)
    if (a.TaxToWithhold(k) != b.TaxToWithhold(k)) return false;
  return a.MonthlyBase() == b.MonthlyBase() && a.AnnualBase() == b.AnnualBase();
}

bool operator==(const Month& a, const Month& b) {
  return a.items == b.items && a.stop == b.stop && a.runError == b.runError &&
         a.columns.has_value() == b.columns.has_value() &&
         (!a.columns || SameColumns(*a.columns, *b.columns));
}

// What the statement's Compute does for one record: the pay computation, then the taxable
// amount, its twelvefold and the tax for 0 to 5 children. The legitimate ends for a record of
// any bytes are the two stops for unknown master data and the run-time errors of arithmetic.
Month ComputeMonth(const Edition& edition, PayPeriod period, StaffCategory category,
                   RecordView record) {
  Month month;
  try {
    const PayComputation& computation = edition.payComputation;
    const PayMonth computed = computation.Compute(record, *computation.RulesFor(period, category));
    month.items.assign(computed.Items().begin(), computed.Items().end());
    month.columns = FiguresOf(edition, computed, record).columns;
  } catch (const StopProgram& e) {
    Check(e.Code() == stop_code::kBadBranch || e.Code() == stop_code::kBadGrade,
          "the pay computation stopped with code " + std::to_string(e.Code()));
    month.stop = e.Code();
  } catch (const RunError& e) {
    Check(e.Code() == error_code::kFloatingOverflow || e.Code() == error_code::kDivisionByZero,
          "the pay computation ended with run-time error " + std::to_string(e.Code()));
    month.runError = e.Code();
  }
  return month;
}

// More children never mean more tax, and no tax is negative.
void CheckColumns(const TaxColumns& columns) {
  for (int k = 0; k < kChildClasses; ++k) {
    Check(!columns.TaxToWithhold(k).IsNegative(), "a negative tax to withhold");
    if (k > 0)
      Check(columns.TaxToWithhold(k) <= columns.TaxToWithhold(k - 1),
            "more children, more tax to withhold");
  }
}

// Where the income tax could take up the difference, the net is a multiple of the step, to
// the half cent by which the deductions copied from the record may miss whole cents. Only
// amounts of payroll size are held to it: far beyond, 40 bits no longer carry the cents.
void CheckNetRounding(const Month& month, const RoundedNet& rounded) {
  for (const Real48& x : month.items)
    if (x.Abs() >= 1000000_r) return;
  if (month.items[rounded.taxItem].IsZero()) return;
  const Real48 net = month.items[rounded.item];
  const Real48 steps = RoundInt(net / rounded.step);
  Check((net - steps * rounded.step).Abs() <= 0.0051_r,
        "the net is not rounded to the step through the income tax");
}

void FuzzPay(const Edition& edition, const RoundedNet& rounded, Input input) {
  InputReader in(input);
  const PayPeriod period = ReadPayPeriod(in);
  const StaffCategory category = ReadStaffCategory(in);
  std::vector<std::uint8_t> record(edition.recordSize);
  const Input bytes = in.Rest();
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());

  const Month month = ComputeMonth(edition, period, category, record);
  // Nothing of one employee may stay behind for the next: an all-zero record in between.
  (void)ComputeMonth(edition, period, category, std::vector<std::uint8_t>(edition.recordSize));
  Check(ComputeMonth(edition, period, category, record) == month,
        "the same record computed twice gave two months");
  if (!month.columns) return;
  CheckColumns(*month.columns);
  CheckNetRounding(month, rounded);
}

}  // namespace

void FuzzSchoolsPay(Input input) {
  FuzzPay(kSchoolsEdition, {item::kNet, item::kIncomeTax, 2_r}, input);
}

void FuzzSubstitutesPay(Input input) {
  FuzzPay(kSubstitutesEdition, {substitute_item::kToBeneficiary, substitute_item::kIncomeTax, 1_r},
          input);
}

}  // namespace payroll::fuzz
