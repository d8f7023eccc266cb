#include "data/file_access.h"

#include <string>

#include "data/unit_code.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace payroll {

bool FileExists(std::string_view name) {
  return RegularFileExists(ResolveProgramName(name));
}

RecordFile OpenMonthData(std::string_view fileCode, std::size_t recordSize) {
  return RecordFile::Open(MonthFileName(fileCode), recordSize);
}

void CloseMonthFile(RecordFile& file) {
  file.Close();
}

OutputFile OpenOutputFile(std::string_view name) {
  return OutputFile::Create(ResolveProgramName(name));
}

OutputFile OpenXmlFile(std::string_view baseName) {
  const std::size_t last = baseName.find_last_not_of(' ');
  const std::string_view trimmed =
      last == std::string_view::npos ? std::string_view() : baseName.substr(0, last + 1);
  return OpenOutputFile(std::string(trimmed) + ".xml");
}

void CloseOutputFile(OutputFile& file) noexcept {
  file.Discard();
}

}  // namespace payroll
