#include <io.h>

#include <utility>

#include "core/errors.h"
#include "platform/files_output.h"
#include "platform/files_temporary.h"
#include "platform/host_names_windows.h"

// Windows has no unnamed files: every output is staged in a named temporary, which a later
// Create of the same target removes when a killed run left it.
namespace payroll {

namespace {

HANDLE HandleOf(int fd) {
  return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

// What stands at the name itself (a link or junction there is not followed); 0 for nothing.
DWORD AttributesAtName(const std::string& hostPath) {
  const DWORD attributes = GetFileAttributesW(WideName(hostPath).c_str());
  return attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes;
}

// A device by the name (NUL, CON, COM1, a pipe) has no attributes of a disk file.
bool IsDevice(const std::string& hostPath) {
  FollowedInfo info;
  return FollowedInfoOf(hostPath, info) && !info.onDisk;
}

}  // namespace

OutputFile OutputFile::Create(const std::string& hostPath) {
  return Open(hostPath, false);
}

OutputFile OutputFile::CreateNamed(const std::string& hostPath) {
  return Open(hostPath, false);
}

void OutputFile::RequireReplaceable(const std::string& hostPath) {
  if ((AttributesAtName(hostPath) & FILE_ATTRIBUTE_DIRECTORY) != 0)
    ThrowFileError(ERROR_ACCESS_DENIED, FileOperation::kCreate, hostPath);
  if (IsDevice(hostPath)) ThrowNotRegularFile(hostPath);
}

OutputFile OutputFile::Open(const std::string& hostPath, bool /*unnamedAllowed*/) {
  RequireReplaceable(hostPath);
  RemoveAbandonedTemporaries(hostPath);
  std::string temporary;
  const int fd = CreateNamedTemporary(hostPath, hostPath, temporary);
  return OutputFile(fd, Staging::kNamedFile, hostPath, std::move(temporary));
}

void OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw RunError(error_code::kNotOpenForOutput, target_);
  while (!bytes.empty()) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
    DWORD written = 0;
    if (!WriteFile(HandleOf(fd_), bytes.data(), wanted, &written, nullptr))
      ThrowLastError(FileOperation::kWrite, target_);
    if (written == 0) ThrowFileError(ERROR_DISK_FULL, FileOperation::kWrite, target_);
    bytes.remove_prefix(written);
  }
}

void OutputFile::Commit() {
  if (fd_ < 0) throw RunError(error_code::kNotOpenForOutput, target_);
  if (!FlushFileBuffers(HandleOf(fd_)))
    FailCommit(static_cast<int>(GetLastError()), FileOperation::kWrite);
  if (!MoveOverTarget()) FailCommit(static_cast<int>(GetLastError()), FileOperation::kCreate);
  temporary_.clear();
}

bool OutputFile::MoveOverTarget() {
  // The move needs the file closed: the open handle shares no deletion. It replaces the name
  // itself, a link there included, and returns once the disk has the new entry.
  _close(std::exchange(fd_, -1));
  return MoveFileExW(WideName(temporary_).c_str(), WideName(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void OutputFile::FailCommit(int hostErrno, FileOperation operation) {
  Discard();
  ThrowFileError(hostErrno, operation, target_);
}

void OutputFile::Discard() noexcept {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
  Release();
}

void OutputFile::Release() noexcept {
  if (!temporary_.empty()) DeleteFileW(WideName(temporary_).c_str());
  temporary_.clear();
}

}  // namespace payroll
