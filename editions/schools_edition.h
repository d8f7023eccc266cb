#pragma once

#include <string>

#include "report/edition.h"

namespace payroll {

// The schools edition: 514-byte records in "..\sxoleia" and "..\dioik", the schools pay
// computation and its 45 items.
extern const Edition kSchoolsEdition;

// "..\xml\" + the whole unit code without trailing blanks + " ΣΥΝΟΛΑ " + the pay year, and
// "  Δiοικ" (with a Latin i) for the administrative staff.
std::string SchoolsCompanionBaseName(const CompanionNameInput& input);

}  // namespace payroll
