#pragma once

#include <string>

#include "shell/shell.h"

namespace payroll {

// Asks for a paying unit by number, by "+", "-" and ".", or from the pick list (Enter on an
// empty field; "T" there prints the list). On return either a unit of the table is selected
// and currentUnitCode set, or QuitFlag is true. With an empty table only Esc leaves.
void SelectUnit(Shell& shell);

// SelectUnit, then opens the unit's month file, asking whether to try again while it is
// missing (a no sets QuitFlag). A unit code that could name a file outside the data directory
// is refused with a message before any file is opened. Returns whether the file is open.
bool OpenMonthFile(Shell& shell);

// The pick list's line of a unit: number, name and clearing officer in fixed columns.
std::string UnitListLine(int k, const UnitEntry& unit);

}  // namespace payroll
