#pragma once

#include <cstddef>
#include <string_view>

#include "data/record_file.h"
#include "platform/files_output.h"

// Every data and output file of the program, by the names the program gives them: DOS form in
// code page 737, relative to the current directory (the data directory). An existing file is
// found whatever the case of its name; every failure is a RunError with the DOS code.
namespace payroll {

// True when the name denotes a regular file; false for a directory of that name and when the
// lookup fails for any reason.
bool FileExists(std::string_view name);

// Opens the unit's month file, the file code + ".eap" (trailing blanks of the code kept), for
// reading with records of recordSize bytes (PayRecord::kSize or SubstitutePayRecord::kSize).
// Throws UnsafeUnitCode for a code that could name a file elsewhere.
RecordFile OpenMonthData(std::string_view fileCode, std::size_t recordSize);
// Closes the month file if it is open; errors are discarded.
void CloseMonthFile(RecordFile& file);

// Creates the output file `name` (a print file holds printer control bytes, so it is written
// byte for byte), replacing an earlier file of that name only at Commit. RunError 3 when its
// directory is missing.
OutputFile OpenOutputFile(std::string_view name);

// Creates the companion file: the base name without trailing blanks + ".xml". Its name may hold
// blanks and Greek letters; on disk it is UTF-8. RunError 3 when its directory is missing.
OutputFile OpenXmlFile(std::string_view baseName);

// Closes an output file if it is open. A file not committed is discarded, leaving any earlier file
// of that name as it was. Never throws.
void CloseOutputFile(OutputFile& file) noexcept;

}  // namespace payroll
