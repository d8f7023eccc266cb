#pragma once

#include <string>
#include <string_view>

#include "shell/shell.h"

namespace payroll {

// The parameters screen: staff category and with it the data directory, a typed data path,
// paper width and printer type. Returns on Esc (in the menu or the path field) after loading
// the unit list of the current directory; RunError 2 when it has no "sxoleia.dat".
void ShowParameters(Shell& shell);

// The category's name as the screen shows it.
std::string CategoryName(StaffCategory category);

// A path fitted to `width` characters: a longer one keeps its end after "...".
std::string FittedPath(std::string_view path, std::size_t width);

}  // namespace payroll
