#pragma once

#include <string>
#include <string_view>

// Whether bytes given to payroll-print are a statement's print file at all.
namespace payroll {

struct PrintFileMistake {
  std::string greek;  // empty when the bytes are a print file
  std::string english;
  explicit operator bool() const { return !greek.empty(); }
};

// Why the bytes are not a print file of the tax statement. A print file is code page 737 text:
// never empty, no NUL byte (no printer profile sends one), line ends, and the statement's title
// or its notes, which every statement has, in code page 737.
PrintFileMistake CheckPrintFile(std::string_view bytes);

}  // namespace payroll
