#pragma once

#include <optional>
#include <string_view>

#include "batch/statement_run.h"
#include "core/date_types.h"
#include "report/printer_profile.h"

// The values of the command line's options, each taken whole; nothing when the text is not one.
namespace payroll {

// "teaching" or "administrative" (or 0 and 1), any case.
std::optional<StaffCategory> ParseCategory(std::string_view text);
// 0..5, or the name the parameters screen shows, in any case, blanks and "-" ignored, the word
// "mode" optional ("epson", "Epson Mode", "hp-laser-2").
std::optional<PrinterType> ParsePrinterType(std::string_view text);
// "YYYY-MM" or "MM/YYYY", a month of a four-digit year.
std::optional<PayPeriod> ParsePeriod(std::string_view text);
// "N" or "N-M" with N <= M, positions from 1.
std::optional<UnitRange> ParseUnitRange(std::string_view text);
// "narrow" or "wide", any case: the parameters screen's paper width (1 narrow, 0 wide).
std::optional<int> ParsePaperWidth(std::string_view text);
// Units written at once: 1 to 256.
std::optional<int> ParseJobs(std::string_view text);
// A unit code: a text that keeps a character once its trailing blanks are gone.
bool IsUnitCodeText(std::string_view text);

}  // namespace payroll
