/*
 * Answers questions about directories through the wide Win32 calls. Host paths are narrow strings
 * here: WideName converts them for each call and Utf8Name converts the results back. Moved opens
 * the directory both to prove that it can be listed and to ask for its final name, while
 * RequireWritableDirectory creates a file that disappears when its handle is closed.
 */
#include "platform/data_directory.h"
#include "platform/directories.h"
#include "platform/files_errors.h"
#include "platform/files_temporary.h"
#include "platform/host_names_windows.h"
#include "platform/paths.h"

namespace payroll {

namespace {

bool IsDirectory(const std::string& hostPath) {
  const DWORD attributes = GetFileAttributesW(WideName(hostPath).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit among them, so it must be ruled
  // out separately.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The name the file system gives an open directory, links resolved, without the "\\?\" prefix.
std::wstring FinalName(HANDLE directory) {
  // Without a buffer the call returns the size including the terminating null; the second call
  // returns the length without it, and resize cuts the name to that.
  const DWORD size = GetFinalPathNameByHandleW(directory, nullptr, 0, FILE_NAME_NORMALIZED);
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  name.resize(GetFinalPathNameByHandleW(directory, name.data(), size, FILE_NAME_NORMALIZED));
  // The UNC form is tested first because it also begins with the shorter prefix. For example,
  // \\?\UNC\host\share becomes \\host\share, and \\?\C:\data becomes C:\data.
  if (name.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + name.substr(8);
  if (name.starts_with(L"\\\\?\\")) return name.substr(4);
  return name;
}

}  // namespace

std::string CurrentDirectory() {
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring path(size, L'\0');
  const DWORD length = size == 0 ? 0 : GetCurrentDirectoryW(size, path.data());
  if (length == 0) ThrowLastError(FileOperation::kDirectory, ".");
  path.resize(length);
  return Utf8Name(path);
}

bool DirectoryExists(std::string_view programName) {
  const std::string path = ResolveProgramName(programName);
  return !path.empty() && IsDirectory(path);
}

void RequireWritableDirectory(const std::string& hostPath) {
  // Whether new files can be made is known only by making one: rights, a read-only medium.
  const std::string probe = NewTemporaryPath(hostPath + "/payroll");
  // CREATE_NEW fails on an existing file, so the probe cannot overwrite one, and
  // FILE_FLAG_DELETE_ON_CLOSE removes it at CloseHandle.
  const HANDLE made = CreateFileW(WideName(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (made == INVALID_HANDLE_VALUE) ThrowLastError(FileOperation::kCreate, hostPath);
  CloseHandle(made);
}

std::optional<DataDirectory> DataDirectory::Moved(std::string_view programName) const {
  const std::string path = HostPath(programName);
  if (path.empty() || !IsDirectory(path)) return std::nullopt;
  // Listing the directory is what entering it needs.
  const HANDLE handle = CreateFileW(WideName(path).c_str(), FILE_LIST_DIRECTORY,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  // The name is asked of the open handle, so this must come before CloseHandle.
  const std::wstring resolved = FinalName(handle);
  CloseHandle(handle);
  if (resolved.empty()) return std::nullopt;
  return DataDirectory(Utf8Name(resolved));
}

}  // namespace payroll
