#pragma once

#include <optional>
#include <string>

#include "report/edition.h"

// The staff category a data directory's name stands for, as choosing the category on the
// parameters screen moves to "..\dioik" (or "..\danapl") and back.
namespace payroll {

// The last name of the edition's directory for a category: "dioik", "danapl".
std::string CategoryDirectoryName(const Edition& edition, StaffCategory category);

// The category whose directory of the edition bears the last name of `hostDirectory` (a host
// path, the current directory when empty), whatever its case; nothing for any other name.
std::optional<StaffCategory> CategoryNamedBy(const Edition& edition,
                                             const std::string& hostDirectory);

// The last name of a host directory (UTF-8), links, "." and ".." resolved: "DIOIK" for
// "../DIOIK/.".
std::string DirectoryName(const std::string& hostDirectory);

}  // namespace payroll
