/*
 * Walks the month file of a single unit and streams each picked record to an ExplanationWriter,
 * returning how many it took. Unlike the check of many units, it catches nothing, so a failure to
 * read the list or the file goes straight to the caller.
 */
#include "batch/explain_run.h"

#include <memory>

#include "analysis/explanation.h"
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
  // ChosenUnits gathers numbers in a set, so one unit named both by number and by code passes; an
  // empty choice throws as two units do.
  if (chosen.size() != 1)
    throw UnitChoiceError("η εξήγηση είναι για μία υπηρεσία / --explain takes one unit");
  const UnitEntry& unit = units.Entry(chosen.front());
  const PayPeriod period = request.period.value_or(PayPeriodAfter(clock.Today()));
  RecordFile records = [&] {
    RequireSafeUnitCode(unit.UnitCode());
    return OpenMonthData(data, unit.FileCode(), edition.recordSize);
  }();
  ComputePool pool(ComputePool::HelpersBesideTheRun());
  const std::unique_ptr<const PeriodRules> rules =
      edition.payComputation.RulesFor(period, request.category);
  const UnitReview review({edition, *rules, pool}, records);
  const std::string unitCode = unit.UnitCode();
  const std::string unitName = unit.UnitName();
  const ExplainedUnit explained{edition, unitCode, unitName, period, request.category, review};
  ExplanationWriter writer(explained, request.json, out);
  std::function<bool(const RecordReview&)> picks;
  // `picks` stays an empty function when no employee is asked for.
  if (request.employee)
    picks = [choice = EmployeeChoice(*request.employee)](const RecordReview& record) {
      return choice.Picks(record);
    };
  review.Walk(
      records, true, [&writer](const RecordReview& record) { writer.Add(record); }, picks);
  // Leaves before Finish, so that an unmatched employee adds no closing text. Without an employee,
  // a file with no records is still finished.
  if (writer.Added() == 0 && request.employee) return 0;
  writer.Finish();
  return writer.Added();
}

}  // namespace payroll
