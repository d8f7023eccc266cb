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

}  // namespace

FileIdentity IdentityOf(const std::string& hostPath) {
  FollowedInfo info;
  if (FollowedInfoOf(hostPath, info) && info.onDisk)
    return {info.identity.dwVolumeSerialNumber,
            (static_cast<std::uint64_t>(info.identity.nFileIndexHigh) << 32) |
                info.identity.nFileIndexLow,
            {}};
  std::wstring name = WideName(LastComponentOf(hostPath));
  CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
  return {0, 0, ResolvedFolder(FolderOf(hostPath)) + Utf8Name(name)};
}

}  // namespace payroll
