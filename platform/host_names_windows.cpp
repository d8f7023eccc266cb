/*
 * Converts names between UTF-8 and the wide text of Win32, and turns Win32 errors and file
 * information into forms the rest of the platform code uses. The conversions call the system
 * twice, first for the length and then for the text. The error functions depend on the thread's
 * last error, so no other Win32 call should come between a failure and ThrowLastError.
 */
#include "platform/host_names_windows.h"

namespace payroll {

std::wstring WideName(std::string_view utf8) {
  // A length of 0 is an error for the conversion function, so empty text is answered here.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int wideSize = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), wideSize);
  return wide;
}

std::string Utf8Name(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int utf8Size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(utf8Size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), utf8Size, nullptr, nullptr);
  return utf8;
}

std::string ErrorText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "error " + std::to_string(error);
  std::wstring_view message(text, length);
  // System messages end in a full stop and a line break; they are cut so that the text can stand
  // inside a longer one.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                              message.back() == L' ' || message.back() == L'.'))
    message.remove_suffix(1);
  std::string utf8 = Utf8Name(message);
  // `message` points into this buffer, so it is freed only after the conversion.
  LocalFree(text);
  return utf8;
}

bool FollowedInfoOf(const std::string& hostPath, FollowedInfo& info) {
  if (hostPath.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  // No access asked for: only the attributes are read, whoever holds the file.
  const HANDLE handle = CreateFileW(WideName(hostPath).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  info.onDisk = GetFileType(handle) == FILE_TYPE_DISK;
  // A device has no file information to ask for, so it counts as known, with attributes 0.
  const bool known = !info.onDisk || GetFileInformationByHandle(handle, &info.identity);
  info.attributes = info.onDisk ? info.identity.dwFileAttributes : 0;
  // CloseHandle may change the last error, which callers read after a false result, so it is saved
  // and put back.
  const DWORD error = GetLastError();
  CloseHandle(handle);
  SetLastError(error);
  return known;
}

void ThrowLastError(FileOperation operation, std::string_view hostPath) {
  ThrowFileError(static_cast<int>(GetLastError()), operation, hostPath);
}

}  // namespace payroll
