#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/files_errors.h"

// Host paths (UTF-8) as the wide names of the Win32 functions, and what those functions report.
namespace payroll {

std::wstring WideName(std::string_view utf8);
std::string Utf8Name(std::wstring_view wide);

// The text of a Win32 error code, for the detail of a RunError.
std::string ErrorText(DWORD error);

// The attributes of what a path names with links followed, and whether it is a file on a disk
// (not a device such as NUL or CON); false with the last error set when nothing can be opened.
struct FollowedInfo {
  DWORD attributes = 0;
  bool onDisk = false;
  BY_HANDLE_FILE_INFORMATION identity{};
};
bool FollowedInfoOf(const std::string& hostPath, FollowedInfo& info);

// ThrowFileError with the calling thread's last Win32 error.
[[noreturn]] void ThrowLastError(FileOperation operation, std::string_view hostPath);

}  // namespace payroll
