#pragma once

#include <string>
#include <string_view>

#include "platform/data_directory.h"

// The host file of every data and output file the program names, as a function of the data
// directory: each is the program's DOS name (see data/unit_code.h) taken inside it, found
// whatever the case of its name on disk.
namespace payroll {

inline constexpr std::string_view kUnitListName = "sxoleia.dat";

// "sxoleia.dat".
std::string UnitListPath(const DataDirectory& data);

// The unit's month file: the file code with its trailing blanks kept + ".eap".
std::string MonthFilePath(const DataDirectory& data, std::string_view fileCode);
// The same without the code's trailing blanks: a DOS name has no blanks before its dot, so data
// copied from DOS holds "905101.eap" for the code "905101  ".
std::string DosCopiedMonthFilePath(const DataDirectory& data, std::string_view fileCode);

// "PRINTS\" + the file code without trailing blanks + "." + extension.
std::string PrintFilePath(const DataDirectory& data, std::string_view fileCode,
                          std::string_view extension);

// The companion file: the edition's base name (which climbs to "..\xml") without trailing
// blanks + ".xml". Its name may hold blanks and Greek letters; on disk it is UTF-8.
std::string CompanionFilePath(const DataDirectory& data, std::string_view baseName);

}  // namespace payroll
