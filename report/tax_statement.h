#pragma once

#include "report/printer_profile.h"
#include "report/report.h"
#include "report/statement_figures.h"
#include "report/tax_scale.h"

namespace payroll {

// The print file of a unit is "PRINTS\CODE.for".
inline constexpr std::string_view kStatementExtension = "for";

// The October-December tax calculation statement: for every employee with gross pay, in order
// of order number, the month's taxable amount, its twelvefold, the income tax now withheld and
// the monthly tax to withhold for 0 to 5 children, followed by explanatory notes. Written to
// "PRINTS\CODE.for" in code page 737 with the printer profile's control strings.
class TaxStatement final : public Report {
 public:
  TaxStatement(ReportRequest request, PrinterProfile profile);

  void AppendLineText(std::string_view name, const StatementFigures& figures,
                      std::string& out) const override;

 private:
  void PrintUnitHeading() override;
  void PrintHeader() override;
  void PrintLine(std::string_view lineText) override;
  void EndReport() override;

  PrinterProfile profile_;
  std::string lineNumber_;
};

}  // namespace payroll
