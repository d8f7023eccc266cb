#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "core/errors.h"
#include "platform/files_output.h"
#include "platform/files_temporary.h"

namespace payroll {

namespace {

// Errors of an unnamed create that mean the file system or the kernel has no unnamed files.
bool NoUnnamedFiles(int hostErrno) {
  return hostErrno == EOPNOTSUPP || hostErrno == EISDIR || hostErrno == EINVAL;
}

}  // namespace

OutputFile OutputFile::Create(const std::string& hostPath) {
  return Open(hostPath, true);
}

OutputFile OutputFile::CreateNamed(const std::string& hostPath) {
  return Open(hostPath, false);
}

void OutputFile::RequireReplaceable(const std::string& hostPath) {
  // The name itself: a link there is replaced, so what it points at does not count.
  struct stat info {};
  if (lstat(hostPath.c_str(), &info) != 0) return;
  if (S_ISDIR(info.st_mode)) ThrowFileError(EISDIR, FileOperation::kCreate, hostPath);
  if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) ThrowNotRegularFile(hostPath);
}

OutputFile OutputFile::Open(const std::string& hostPath, bool unnamedAllowed) {
  RequireReplaceable(hostPath);
  // Neither a link's target nor its mode counts.
  struct stat info {};
  const bool exists = lstat(hostPath.c_str(), &info) == 0;
  RemoveAbandonedTemporaries(hostPath);
  int fd = unnamedAllowed ? CreateUnnamedTemporary(hostPath) : -1;
  if (fd < 0 && unnamedAllowed && !NoUnnamedFiles(errno))
    ThrowFileError(errno, FileOperation::kCreate, hostPath);
  Staging staging = Staging::kUnnamedFile;
  std::string temporary;
  if (fd < 0) {
    fd = CreateNamedTemporary(hostPath, hostPath, temporary);
    staging = Staging::kNamedFile;
  }
  if (exists && S_ISREG(info.st_mode)) (void)fchmod(fd, info.st_mode & 07777);
  return OutputFile(fd, staging, hostPath, std::move(temporary));
}

void OutputFile::Write(std::string_view bytes) {
  if (fd_ < 0) throw RunError(error_code::kNotOpenForOutput, target_);
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) ThrowFileError(errno, FileOperation::kWrite, target_);
    if (written == 0) ThrowFileError(ENOSPC, FileOperation::kWrite, target_);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void OutputFile::Commit() {
  if (fd_ < 0) throw RunError(error_code::kNotOpenForOutput, target_);
  if (fsync(fd_) != 0) FailCommit(errno, FileOperation::kWrite);
  if (!MoveOverTarget()) FailCommit(errno, FileOperation::kCreate);
  // The bytes are on the disk and in place; an error of the close changes nothing. The lock
  // that kept the temporary from being taken for abandoned goes with it.
  close(std::exchange(fd_, -1));
  temporary_.clear();
}

bool OutputFile::MoveOverTarget() {
  if (staging_ == Staging::kUnnamedFile) {
    temporary_ = NameUnnamedTemporary(fd_, target_);
    if (temporary_.empty()) return false;
  }
  // rename replaces the name itself, a link there included.
  return rename(temporary_.c_str(), target_.c_str()) == 0;
}

void OutputFile::FailCommit(int hostErrno, FileOperation operation) {
  Discard();
  ThrowFileError(hostErrno, operation, target_);
}

void OutputFile::Discard() noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  Release();
}

void OutputFile::Release() noexcept {
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace payroll
