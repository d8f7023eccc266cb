#pragma once

#include <string>

#include "report/edition.h"

namespace payroll {

// The substitutes editions: 400-byte records in "..\anapl" and "..\danapl", the substitutes'
// pay computation and companion file name, and the children column of the schools edition.
extern const Edition kSubstitutesEdition;
// The same with the last column headed as family burdens and printed nine characters wide.
extern const Edition kSubstitutesFbEdition;

// "..\xml\" + the first 8 characters of the unit code without trailing blanks + " ΣΥΝΟΛΑ " +
// the pay year + " ΙΚΑ", and "  Διοικ" for the administrative staff.
std::string SubstitutesCompanionBaseName(const CompanionNameInput& input);

}  // namespace payroll
