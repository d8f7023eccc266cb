#pragma once

#include "core/date_types.h"
#include "report/printer_profile.h"

namespace payroll {

// How the statements are written: the parameters screen's settings, or the command line's, with
// the screen's defaults. Kept in memory only: every start begins with the defaults.
struct StatementOptions {
  StaffCategory category = StaffCategory::kTeaching;
  PrinterType printerType = kDefaultPrinterType;
  PrinterProfile profile = BuildProfile(kDefaultPrinterType);
  int paperWidth = 1;  // 0 wide, 1 narrow
};

}  // namespace payroll
