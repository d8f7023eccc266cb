#pragma once

#include <string>

#include "core/text.h"

// Operations on the current month record, for either record layout (PayRecord or
// SubstitutePayRecord).
namespace payroll {

// Surname and first name, each without trailing blanks, with one blank between them.
template <class Record>
std::string EmployeeFullName(const Record& record) {
  return TrimRight(record.Surname()) + " " + TrimRight(record.FirstName());
}

// A SerialNo of 0 means that the employee is not on the current payroll.
template <class Record>
bool IsOffPayroll(const Record& record) {
  return record.SerialNo() == 0;
}

}  // namespace payroll
