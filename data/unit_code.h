#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// A unit code comes from "sxoleia.dat" and becomes part of file names ("CODE.eap",
// "PRINTS\CODE.for", the companion file in "..\xml"). A code that could make such a name reach
// outside those directories is refused before any file is opened.
namespace payroll {

// False for a code holding a path separator ("\" or "/"), a drive colon, a NUL or another
// control byte, or one that is blank, "." or ".." once its trailing blanks are removed. Letters,
// digits, blanks, Greek and other printable characters are safe.
bool IsSafeUnitCode(std::string_view code);

// Thrown by the operations that build a file name from a unit code when IsSafeUnitCode fails.
// It is not a RunError: the shell reports it with UnsafeUnitCodeMessage.
class UnsafeUnitCode : public std::runtime_error {
 public:
  explicit UnsafeUnitCode(std::string_view code);
  const std::string& Code() const { return code_; }

 private:
  std::string code_;
};

// The Greek text for a refused code (code page 737).
std::string UnsafeUnitCodeMessage(std::string_view code);

// Throws UnsafeUnitCode unless IsSafeUnitCode(code).
void RequireSafeUnitCode(std::string_view code);

// A unit code as names on disk compare: without trailing blanks, whatever the case and accents.
std::u32string FoldedCode(std::string_view code);

// The month file of a unit: the file code (the first 8 characters of the unit code, trailing
// blanks kept) + ".eap". Refuses an unsafe code.
std::string MonthFileName(std::string_view fileCode);

// The print file of a unit: "PRINTS\" + the file code without trailing blanks + "." +
// extension. Refuses an unsafe code.
std::string PrintFileName(std::string_view fileCode, std::string_view extension);

}  // namespace payroll
