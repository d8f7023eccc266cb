#include "report/tax_statement.h"

#include <utility>

#include "core/text.h"
#include "report/statement_text.h"

namespace payroll {

TaxStatement::TaxStatement(ReportSettings settings, PrinterProfile profile)
    : Report(std::move(settings), "for"), profile_(std::move(profile)) {}

void TaxStatement::PrintUnitHeading() {
  Write(Settings().unit.UnitName());
  Write(kLineEnd);
}

void TaxStatement::PrintHeader() {
  Write(kLineEnd);
  PrintUnitHeading();
  Write(TitleLines(LongToStr(Settings().period.year, 4)));
  Write(ColumnHeadings(profile_.TablePitch(), EditionOf().childrenColumn));
}

void TaxStatement::Compute() {
  PayComputation& pay = Settings().pay;
  pay.Init(Settings().period, Settings().category);
  pay.Compute(Record());
  columns_ = TaxColumns(MonthlyBase());
}

Real48 TaxStatement::MonthlyBase() const {
  const PayComputation& pay = Settings().pay;
  Real48 sum;
  for (const std::size_t item : pay.MonthlyBaseItems()) sum += pay.Items()[item];
  return sum;
}

void TaxStatement::PrintLine() {
  const PayComputation& pay = Settings().pay;
  const EmployeeLine line{LineNumber(), EmployeeName(), columns_, pay.Items()[pay.TaxItem()],
                          EditionOf().fields.children(Record())};
  Write(EmployeeLineText(line, EditionOf().childrenColumn));
}

void TaxStatement::AcceptRecord() {
  if (LinesPrinted() == 0) PrintHeader();
  CountLine();
  PrintLine();
}

void TaxStatement::EndReport() {
  Write(NotesText(EditionOf().childrenColumn, profile_.NormalPitch()));
  Write(std::string_view(&kFormFeed, 1));
}

}  // namespace payroll
