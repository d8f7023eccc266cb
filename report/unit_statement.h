#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "data/record_file.h"
#include "report/report.h"
#include "report/statement_pipeline.h"

// The statement of one unit: its month file through the pipeline into the report and the
// run's other writers.
namespace payroll {

// What a finished run did.
struct RunSummary {
  std::uint64_t recordsRead = 0;        // every whole record of the month file
  std::uint64_t employeesComputed = 0;  // the records with an order number, each number once
  std::uint32_t linesListed = 0;        // the employees with gross pay, one line each
  // The records passed over without being computed: order number 0, and an order number met
  // on an earlier record.
  std::uint64_t zeroOrderNumbers = 0;
  std::uint64_t repeatedOrderNumbers = 0;
  // The lines listed with a monthly base below 0.
  std::uint32_t negativeMonthlyBases = 0;
  std::string printFile;  // "PRINTS\CODE.<extension>", in DOS form
  // The period title for the next run's progress line: this run's pay period once it has
  // computed an employee, else the title it was given.
  std::string periodTitle;
};

// Opens the report, lists the month file, computes its employees in order of `SerialNo` (on
// every processor the request's pool gives) and hands every block to the report and then to
// each of `others`, then closes the report. Takes over the open month file and closes it before
// the report ends. Every failure of a file is a RunError; a failed run leaves any earlier print
// file as it was. When the computation of employees fails, the first of them in order of
// `SerialNo` decides the error, and no writer gets the employees after it.
RunSummary WriteStatement(Report& report, RecordFile monthFile,
                          std::span<StatementWriter* const> others = {});

}  // namespace payroll
