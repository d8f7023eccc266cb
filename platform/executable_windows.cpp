/*
 * Gets the program's path and a file's write time from Win32, with one RunError code for the
 * failures of both.
 */
#include <windows.h>

#include <string>

#include "core/errors.h"
#include "platform/executable.h"
#include "platform/host_names_windows.h"

namespace payroll {

std::filesystem::path RunningExecutablePath() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) throw RunError(error_code::kFileNotFound, "the program's own file name");
    // A name that does not fit is cut and the buffer size comes back as the length, so only a
    // smaller length proves the name whole. Otherwise the buffer doubles, from 260 to 520 to 1040,
    // and the call is repeated.
    if (length < name.size()) {
      name.resize(length);
      return name;
    }
    name.resize(name.size() * 2);
  }
}

FileTime FileModificationTime(const std::filesystem::path& file) {
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  SYSTEMTIME universal{};
  SYSTEMTIME local{};
  // The local time of the day the file was written, summer time included as it was then.
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &attributes) ||
      !FileTimeToSystemTime(&attributes.ftLastWriteTime, &universal) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
    throw RunError(error_code::kFileNotFound, Utf8Name(file.native()));
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute};
}

}  // namespace payroll
