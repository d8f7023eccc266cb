/*
 * Turns a computed month and its record into the figures of one statement line.
 */
#include "report/statement_figures.h"

namespace payroll {

Real48 MonthlyBase(const PayMonth& month, std::span<const std::size_t> baseItems) {
  Real48 sum;
  // An item listed twice counts twice; no items give zero.
  for (const std::size_t item : baseItems) sum += month.Items()[item];
  return sum;
}

StatementFigures FiguresOf(const Edition& edition, const PayMonth& month, RecordView record) {
  return {TaxColumns(MonthlyBase(month, edition.monthlyBaseItems)), month.incomeTax,
          edition.fields.children(record)};
}

}  // namespace payroll
