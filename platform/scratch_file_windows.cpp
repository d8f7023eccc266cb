#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <string>

#include "platform/files_errors.h"
#include "platform/host_names_windows.h"
#include "platform/scratch_file.h"

// A library opens the file by name, which a file deleted on close would refuse, so the file is
// named; this process's handle shares no deletion, and the next scratch file of any run removes
// those that no process holds, those of a killed run included.
namespace payroll {

namespace {

constexpr std::wstring_view kPrefix = L"payroll-";

std::wstring TemporaryFolder() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  return length == 0 ? std::wstring(L".\\") : std::wstring(folder, length);
}

void RemoveAbandoned(const std::wstring& folder) {
  WIN32_FIND_DATAW entry{};
  const HANDLE listing =
      FindFirstFileW((folder + std::wstring(kPrefix) + L"*.scratch").c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return;
  do {
    // A held file refuses the removal (sharing violation) and stays.
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      DeleteFileW((folder + entry.cFileName).c_str());
  } while (FindNextFileW(listing, &entry));
  FindClose(listing);
}

std::wstring NewScratchName(const std::wstring& folder) {
  static std::atomic<unsigned> counter{0};
  return folder + std::wstring(kPrefix) + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(counter.fetch_add(1)) + L".scratch";
}

// Reading and writing are shared with the library; deletion is not.
int CreateHeld(const std::wstring& folder, std::string& path) {
  for (;;) {
    const std::wstring name = NewScratchName(folder);
    const HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
    path = Utf8Name(name);
    if (handle == INVALID_HANDLE_VALUE) ThrowLastError(FileOperation::kCreate, path);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (fd >= 0) return fd;
    CloseHandle(handle);
    DeleteFileW(name.c_str());
    ThrowFileError(ERROR_TOO_MANY_OPEN_FILES, FileOperation::kCreate, path);
  }
}

}  // namespace

ScratchFile::ScratchFile() {
  const std::wstring folder = TemporaryFolder();
  RemoveAbandoned(folder);
  fd_ = CreateHeld(folder, path_);
}

ScratchFile::~ScratchFile() {
  _close(fd_);
  DeleteFileW(WideName(path_).c_str());
}

std::string ScratchFile::Bytes() const {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) ThrowLastError(FileOperation::kRead, path_);
  std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
  OVERLAPPED start{};
  DWORD got = 0;
  if (!bytes.empty() &&
      !ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &got, &start))
    ThrowLastError(FileOperation::kRead, path_);
  bytes.resize(got);
  return bytes;
}

}  // namespace payroll
