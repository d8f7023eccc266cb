/*
 * Creates named temporaries and clears abandoned ones with Win32 calls, where the share mode of
 * the open handle does the work of a lock. The cleaner therefore tests nothing beforehand: it
 * tries to delete each ordinary file with a matching name and ignores refusals.
 */
#include <fcntl.h>
#include <io.h>

#include "platform/files_errors.h"
#include "platform/files_temporary.h"
#include "platform/host_names_windows.h"

namespace payroll {

namespace {

constexpr int kNameAttempts = 100;

}  // namespace

unsigned ProcessNumber() {
  return static_cast<unsigned>(GetCurrentProcessId());
}

int CreateNamedTemporary(const std::string& replaced, const std::string& target,
                         std::string& path) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = NewTemporaryPath(replaced);
    // Sharing no deletion is the lock: nobody removes the file while this handle is open.
    const HANDLE handle = CreateFileW(WideName(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS) continue;
    if (handle == INVALID_HANDLE_VALUE) ThrowLastError(FileOperation::kCreate, target);
    // On success the descriptor owns the handle, and closing the descriptor closes both. On
    // failure the handle is still ours to close.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd < 0) {
      CloseHandle(handle);
      // The deletion must follow CloseHandle, since our own handle would refuse it too.
      DeleteFileW(WideName(name).c_str());
      ThrowFileError(ERROR_TOO_MANY_OPEN_FILES, FileOperation::kCreate, target);
    }
    path = std::move(name);
    return fd;
  }
  ThrowFileError(ERROR_FILE_EXISTS, FileOperation::kCreate, target);
}

void RemoveAbandonedTemporaries(const std::string& replaced) noexcept {
  const std::string folder = FolderOf(replaced);
  WIN32_FIND_DATAW entry{};
  const HANDLE listing = FindFirstFileW(WideName(folder + "*").c_str(), &entry);
  if (listing == INVALID_HANDLE_VALUE) return;
  const std::string targetName = LastComponentOf(replaced);
  // Directories and reparse points such as symbolic links are passed over, whatever their names.
  constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  do {
    const std::string name = Utf8Name(entry.cFileName);
    // A held temporary refuses the removal (sharing violation) and stays.
    if ((entry.dwFileAttributes & kNotAFile) == 0 && IsTemporaryNameOf(name, targetName))
      DeleteFileW(WideName(folder + name).c_str());
  } while (FindNextFileW(listing, &entry));
  FindClose(listing);
}

}  // namespace payroll
