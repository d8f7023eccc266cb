#pragma once

#include <string>
#include <string_view>

// Whole files in and out for payroll-print; "-" names standard input or output. Every failure
// is a RunError with the DOS code of the fault.
namespace payroll {

inline constexpr std::string_view kStandardStream = "-";

std::string ReadWholeInput(const std::string& hostPath);

// True when standard output is a terminal.
bool StandardOutputIsTerminal();

// A file is replaced only once every byte is written, so a failed run leaves it as it was.
void WriteWholeOutput(const std::string& hostPath, std::string_view bytes);

}  // namespace payroll
