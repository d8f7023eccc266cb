#include "batch/explain_run.h"

#include "analysis/explanation.h"
#include "analysis/month_records.h"
#include "analysis/unit_review.h"
#include "data/file_access.h"
#include "data/unit_code.h"
#include "report/pay_period.h"

namespace payroll {

std::size_t Explain(const Edition& edition, const ExplainRequest& request, const Clock& clock,
                    std::ostream& out) {
  const DataDirectory data(request.dataDirectory);
  const UnitTable units = UnitsOf(data);
  const std::vector<int> chosen = ChosenUnits(units, request.unit);
  if (chosen.size() != 1)
    throw UnitChoiceError("η εξήγηση είναι για μία υπηρεσία / --explain takes one unit");
  const UnitEntry& unit = units.Entry(chosen.front());
  const PayPeriod period = request.period.value_or(PayPeriodAfter(clock.Today()));
  const MonthRecords records = [&] {
    RequireSafeUnitCode(unit.UnitCode());
    return MonthRecords::ReadAll(OpenMonthData(data, unit.FileCode(), edition.recordSize));
  }();
  const UnitReview review = ReviewUnit({edition, period, request.category}, records);
  const std::vector<std::uint32_t> shown =
      request.employee ? RecordsOfEmployee(review, *request.employee) : AllRecords(review);
  if (shown.empty() && request.employee) return 0;
  const std::string unitCode = unit.UnitCode();
  const std::string unitName = unit.UnitName();
  const ExplainedUnit explained{edition,          unitCode, unitName, period,
                                request.category, review,   shown};
  out << (request.json ? ExplanationJson(explained) : ExplanationText(explained)) << std::flush;
  return shown.size();
}

}  // namespace payroll
