/*
 * Opens, measures, reads and maps files through Win32 for the read-only file classes. Open turns a
 * handle into a C runtime descriptor, which the object keeps; the other methods get the handle
 * back from it with HandleOf. Reads carry their own offset, and a view holds its own mapping
 * handle until Release.
 */
#include <fcntl.h>
#include <io.h>

#include <utility>

#include "core/errors.h"
#include "platform/files.h"
#include "platform/files_errors.h"
#include "platform/host_names_windows.h"

namespace payroll {

namespace {

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

}  // namespace

bool RegularFileExists(const std::string& hostPath) {
  FollowedInfo info;
  return FollowedInfoOf(hostPath, info) && info.onDisk &&
         (info.attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

ReadOnlyFile ReadOnlyFile::Open(const std::string& hostPath) {
  // Others may go on writing, renaming or removing it, as on POSIX hosts.
  const HANDLE handle = CreateFileW(WideName(hostPath).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowLastError(FileOperation::kOpen, hostPath);
  // Devices such as NUL and pipes open without error, so the type is checked on the handle itself.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    ThrowNotRegularFile(hostPath);
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    // The C runtime reports this failure through errno and not as a Win32 error, so a fitting
    // Win32 code is passed on.
    ThrowFileError(ERROR_TOO_MANY_OPEN_FILES, FileOperation::kOpen, hostPath);
  }
  return ReadOnlyFile(fd, hostPath);
}

void ReadOnlyFile::Close() noexcept {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
}

std::uint64_t ReadOnlyFile::Size() const {
  RequireOpen();
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(HandleOf(fd_), &size)) ThrowLastError(FileOperation::kRead, path_);
  return static_cast<std::uint64_t>(size.QuadPart);
}

// Fills `out` from `offset` on and returns the bytes read, fewer than asked for only when the file
// ends first.
std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  RequireOpen();
  std::size_t done = 0;
  while (done < out.size()) {
    const std::uint64_t at = offset + done;
    OVERLAPPED position{};
    // The 64-bit offset goes in as two halves: 5 GiB is 0x140000000, giving Offset 0x40000000 and
    // OffsetHigh 1.
    position.Offset = static_cast<DWORD>(at);
    position.OffsetHigh = static_cast<DWORD>(at >> 32);
    // ReadFile counts in 32 bits, so a larger request is split into steps of at most 1 GiB.
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1U << 30));
    DWORD got = 0;
    if (!ReadFile(HandleOf(fd_), out.data() + done, wanted, &got, &position)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      ThrowLastError(FileOperation::kRead, path_);
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

FileView ReadOnlyFile::View() const {
  const std::uint64_t size = Size();
  // Windows cannot map an empty file. An empty view is also returned when mapping fails, so a
  // caller cannot tell the two apart from the view alone.
  if (size == 0) return {};
  const HANDLE mapping = CreateFileMappingW(HandleOf(fd_), nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return {};
  const void* const data = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  if (data == nullptr) {
    CloseHandle(mapping);
    return {};
  }
  return {static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size), mapping};
}

void FileView::Release() noexcept {
  if (data_ != nullptr) UnmapViewOfFile(data_);
  if (mapping_ != nullptr) CloseHandle(mapping_);
  // Cleared fields make a second Release do nothing.
  data_ = nullptr;
  size_ = 0;
  mapping_ = nullptr;
}

}  // namespace payroll
