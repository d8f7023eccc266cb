/*
 * Copies a computed record into the plain row that the exports keep, and formats amounts for them.
 */
#include "export/statement_rows.h"

#include "core/text.h"

namespace payroll {

StatementRow RowOf(std::uint16_t lineNumber, const ComputedRecord& listed,
                   const RecordFields& fields) {
  const TaxColumns& columns = listed.figures.columns;
  StatementRow row;
  row.lineNumber = lineNumber;
  row.name = TrimRight(listed.name);
  row.amounts = {columns.MonthlyBase(), columns.AnnualBase(), listed.figures.taxWithheld};
  // The first three places are taken, so class k goes to 3 + k: five children to index 8, the
  // last.
  for (int k = 0; k < kChildClasses; ++k) row.amounts[3 + k] = columns.TaxToWithhold(k);
  row.children = listed.figures.children;
  row.taxNumber = fields.taxNumber(listed.record);
  return row;
}

std::string CentsText(Real48 amount) {
  return amount.ToFixed(2);
}

}  // namespace payroll
