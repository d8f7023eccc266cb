#pragma once

#include <string>

// The monospaced font of the PDF pages: DejaVu Sans Mono, which has the Greek letters and the
// box-drawing characters of code page 737.
namespace payroll {

// The font file, found through fontconfig or at its place in Debian's fonts-dejavu-core;
// RunError 2 with a hint to install that package when neither has it.
std::string FindMonospacedFont();

}  // namespace payroll
