#include "export/statement_rows.h"

#include "core/text.h"

namespace payroll {

StatementRow RowOf(const ListedLine& line, const RecordFields& fields) {
  const TaxColumns& columns = line.figures.columns;
  StatementRow row;
  row.lineNumber = line.lineNumber;
  row.name = TrimRight(line.name);
  row.amounts = {columns.MonthlyBase(), columns.AnnualBase(), line.figures.taxWithheld};
  for (int k = 0; k < kChildClasses; ++k) row.amounts[3 + k] = columns.TaxToWithhold(k);
  row.children = line.figures.children;
  row.taxNumber = fields.taxNumber(line.record);
  return row;
}

std::string CentsText(Real48 amount) {
  return amount.ToFixed(2);
}

}  // namespace payroll
