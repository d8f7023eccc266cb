/*
 * Connects the program's file names to the host's files: a name is resolved through the data
 * directory, then goes to an existence test, a RecordFile or an OutputFile. MonthFileExists and
 * OpenMonthData both take their path from MonthFileOf, so they choose between the two month names
 * by the same rule.
 */
#include "data/file_access.h"

#include <string>

#include "core/text.h"
#include "data/file_names.h"
#include "platform/files.h"

namespace payroll {

bool FileExists(const DataDirectory& data, std::string_view name) {
  return RegularFileExists(data.HostPath(name));
}

std::string MonthFileOf(const DataDirectory& data, std::string_view fileCode) {
  std::string asStored = MonthFilePath(data, fileCode);
  // Without trailing blanks both names are the same, so a second lookup could find nothing new.
  // When both files exist, the one with the blanks wins.
  if (WithoutTrailingBlanks(fileCode).size() == fileCode.size() || RegularFileExists(asStored))
    return asStored;
  std::string dosCopied = DosCopiedMonthFilePath(data, fileCode);
  return RegularFileExists(dosCopied) ? dosCopied : asStored;
}

bool MonthFileExists(const DataDirectory& data, std::string_view fileCode) {
  return RegularFileExists(MonthFileOf(data, fileCode));
}

RecordFile OpenMonthData(const DataDirectory& data, std::string_view fileCode,
                         std::size_t recordSize) {
  return RecordFile::Open(MonthFileOf(data, fileCode), recordSize);
}

void CloseMonthFile(RecordFile& file) {
  file.Close();
}

OutputFile OpenOutputFile(const DataDirectory& data, std::string_view name) {
  return OutputFile::Create(data.HostPath(name));
}

OutputFile OpenXmlFile(const DataDirectory& data, std::string_view baseName) {
  return OutputFile::Create(CompanionFilePath(data, baseName));
}

void CloseOutputFile(OutputFile& file) noexcept {
  file.Discard();
}

}  // namespace payroll
