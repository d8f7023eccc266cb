#include "platform/file_identity.h"
#include "platform/files_temporary.h"
#include "platform/host_names_windows.h"

namespace payroll {

namespace {

// The absolute form of a folder, in one case: the file system does not tell names apart by case.
std::string ResolvedFolder(const std::string& folder) {
  const std::wstring wide = WideName(folder.empty() ? "." : folder);
  const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (size == 0) return folder;
  std::wstring full(size, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
  full.resize(length);
  CharUpperBuffW(full.data(), length);
  if (!full.empty() && full.back() != L'\\' && full.back() != L'/') full += L'\\';
  return Utf8Name(full);
}

// The volume and file index of a file on a disk that the name opens (with
// FILE_FLAG_OPEN_REPARSE_POINT in `flags`, a link itself), else the folder resolved and the name in
// one case.
FileIdentity Identity(const std::string& hostPath, DWORD flags) {
  // No access asked for: only the attributes are read, whoever holds the file.
  const HANDLE handle = hostPath.empty()
                            ? INVALID_HANDLE_VALUE
                            : CreateFileW(WideName(hostPath).c_str(), 0,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, flags, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known =
        GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (known)
      return {info.dwVolumeSerialNumber,
              (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
              {}};
  }
  std::wstring name = WideName(LastComponentOf(hostPath));
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  return {0, 0, ResolvedFolder(FolderOf(hostPath)) + Utf8Name(name)};
}

}  // namespace

FileIdentity IdentityOf(const std::string& hostPath) {
  return Identity(hostPath, FILE_FLAG_BACKUP_SEMANTICS);
}

FileIdentity IdentityOfName(const std::string& hostPath) {
  return Identity(hostPath, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
}

}  // namespace payroll
