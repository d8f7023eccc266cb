/*
 * Supplies the heading, employee lines and closing notes that Report leaves to its subclass,
 * joining the request, the edition's children column and the printer's control strings.
 */
#include "report/tax_statement.h"

#include <utility>

#include "core/text.h"
#include "report/statement_text.h"

namespace payroll {

TaxStatement::TaxStatement(ReportRequest request, PrinterProfile profile)
    : Report(std::move(request), kStatementExtension), profile_(std::move(profile)) {}

void TaxStatement::PrintUnitHeading() {
  Write(Request().unit.UnitName());
  Write(kLineEnd);
}

void TaxStatement::PrintHeader() {
  Write(kLineEnd);
  PrintUnitHeading();
  Write(TitleLines(LongToStr(Request().rules.Period().year, 4)));
  Write(ColumnHeadings(profile_.TablePitch(), EditionOf().childrenColumn));
}

void TaxStatement::AppendLineText(std::string_view name, const StatementFigures& figures,
                                  std::string& out) const {
  // Unqualified, the name would find only this member, which hides the namespace function that
  // does the work.
  payroll::AppendLineText(out, name, figures, EditionOf().childrenColumn);
}

void TaxStatement::PrintLine(std::string_view lineText) {
  // AppendLineNumber only appends, so the previous line's number has to go first.
  lineNumber_.clear();
  AppendLineNumber(lineNumber_, LineNumber());
  Write(lineNumber_);
  Write(lineText);
}

void TaxStatement::EndReport() {
  Write(NotesText(EditionOf().childrenColumn, profile_.NormalPitch()));
  Write(std::string_view(&kFormFeed, 1));
}

}  // namespace payroll
