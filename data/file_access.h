#pragma once

#include <cstddef>
#include <string_view>

#include "data/record_file.h"
#include "platform/data_directory.h"
#include "platform/files_output.h"

// Every data and output file of the program, by the names the program gives them (DOS form,
// code page 737) inside a data directory. An existing file is found whatever the case of its
// name; every failure is a RunError with the DOS code.
namespace payroll {

// True when the name denotes a regular file; false for a directory of that name and when the
// lookup fails for any reason.
bool FileExists(const DataDirectory& data, std::string_view name);

// The unit's month file is the file code + ".eap" with the code's trailing blanks kept or, when
// no file of that name exists, without them. Both throw UnsafeUnitCode for a code that could
// name a file elsewhere.
bool MonthFileExists(const DataDirectory& data, std::string_view fileCode);
// The host path of that month file: the one that exists, else the name with the blanks.
std::string MonthFileOf(const DataDirectory& data, std::string_view fileCode);
// Opens it for reading with records of recordSize bytes (PayRecord::kSize or
// SubstitutePayRecord::kSize); RunError 2 when neither name exists.
RecordFile OpenMonthData(const DataDirectory& data, std::string_view fileCode,
                         std::size_t recordSize);
// Closes the month file if it is open; errors are discarded.
void CloseMonthFile(RecordFile& file);

// Creates the output file `name` (a print file holds printer control bytes, so it is written
// byte for byte), replacing an earlier file of that name only at Commit. RunError 3 when its
// directory is missing.
OutputFile OpenOutputFile(const DataDirectory& data, std::string_view name);

// Creates the companion file of the base name (see CompanionFilePath). RunError 3 when its
// directory is missing.
OutputFile OpenXmlFile(const DataDirectory& data, std::string_view baseName);

// Closes an output file if it is open. A file not committed is discarded, leaving any earlier file
// of that name as it was. Never throws.
void CloseOutputFile(OutputFile& file) noexcept;

}  // namespace payroll
