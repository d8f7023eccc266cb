#pragma once

#include <cstdint>
#include <span>

#include "core/real48.h"
#include "report/edition.h"
#include "report/tax_scale.h"

namespace payroll {

// The figures of one employee's statement line, before they are formatted: the month's taxable
// base (column 3), its twelvefold (4), the income tax withheld (5), the monthly tax to withhold
// for 0 to 5 children (6-11) and the children byte of the record (12).
struct StatementFigures {
  TaxColumns columns;
  Real48 taxWithheld;
  std::uint8_t children = 0;
};

// Whether the statement lists the computed month: only with gross pay above zero.
inline bool HasGrossPay(const PayMonth& month) {
  return month.gross > Real48();
}

// The sum of the month's items that form the taxable base, in the order given.
Real48 MonthlyBase(const PayMonth& month, std::span<const std::size_t> baseItems);

// The statement line's figures of a computed month of the edition's record.
StatementFigures FiguresOf(const Edition& edition, const PayMonth& month, RecordView record);

}  // namespace payroll
