/*
 * Composes each file's name and resolves it through the data directory, leaving the choice between
 * the two month names to the caller.
 */
#include "data/file_names.h"

#include "core/text.h"
#include "data/unit_code.h"

namespace payroll {

std::string UnitListPath(const DataDirectory& data) {
  return data.HostPath(kUnitListName);
}

std::string MonthFilePath(const DataDirectory& data, std::string_view fileCode) {
  return data.HostPath(MonthFileName(fileCode));
}

std::string DosCopiedMonthFilePath(const DataDirectory& data, std::string_view fileCode) {
  // The blanks go before the extension is added; afterwards they would stand ahead of the dot, out
  // of reach of a trailing trim.
  return data.HostPath(MonthFileName(WithoutTrailingBlanks(fileCode)));
}

std::string PrintFilePath(const DataDirectory& data, std::string_view fileCode,
                          std::string_view extension) {
  return data.HostPath(PrintFileName(fileCode, extension));
}

std::string CompanionFilePath(const DataDirectory& data, std::string_view baseName) {
  return data.HostPath(std::string(WithoutTrailingBlanks(baseName)) + ".xml");
}

}  // namespace payroll
