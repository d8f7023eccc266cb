#include "report/tax_statement.h"

#include <utility>

#include "core/text.h"
#include "report/statement_text.h"

namespace payroll {

TaxStatement::TaxStatement(ReportRequest request, PrinterProfile profile)
    : Report(std::move(request), "for"), profile_(std::move(profile)) {}

void TaxStatement::PrintUnitHeading() {
  Write(Request().unit.UnitName());
  Write(kLineEnd);
}

void TaxStatement::PrintHeader() {
  Write(kLineEnd);
  PrintUnitHeading();
  Write(TitleLines(LongToStr(Request().period.year, 4)));
  Write(ColumnHeadings(profile_.TablePitch(), EditionOf().childrenColumn));
}

void TaxStatement::Compute() {
  figures_ = FiguresOf(EditionOf(), Month(), Record());
}

void TaxStatement::PrintLine() {
  Write(EmployeeLineText({LineNumber(), EmployeeName(), figures_}, EditionOf().childrenColumn));
  if (Request().lineListed)
    Request().lineListed({LineNumber(), CurrentRecord(), Record(), EmployeeName(), figures_});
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
