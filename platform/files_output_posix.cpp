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

// The target with symbolic links followed, so that a link keeps pointing at the new content.
std::string ReplacedPath(const std::string& target) {
  char resolved[PATH_MAX];
  return realpath(target.c_str(), resolved) ? std::string(resolved) : target;
}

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

OutputFile OutputFile::Open(const std::string& hostPath, bool unnamedAllowed) {
  struct stat info {};
  const bool exists = stat(hostPath.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) ThrowFileError(EISDIR, FileOperation::kCreate, hostPath);
  if (exists && !S_ISREG(info.st_mode)) {
    const int fd = OpenRetrying(hostPath.c_str(), O_WRONLY);
    if (fd < 0) ThrowFileError(errno, FileOperation::kCreate, hostPath);
    return OutputFile(fd, Staging::kInPlace, hostPath, {}, {});
  }
  std::string replaced = ReplacedPath(hostPath);
  RemoveAbandonedTemporaries(replaced);
  int fd = unnamedAllowed ? CreateUnnamedTemporary(replaced) : -1;
  if (fd < 0 && unnamedAllowed && !NoUnnamedFiles(errno))
    ThrowFileError(errno, FileOperation::kCreate, hostPath);
  Staging staging = Staging::kUnnamedFile;
  std::string temporary;
  if (fd < 0) {
    fd = CreateNamedTemporary(replaced, hostPath, temporary);
    staging = Staging::kNamedFile;
  }
  if (exists) (void)fchmod(fd, info.st_mode & 07777);
  return OutputFile(fd, staging, hostPath, std::move(temporary), std::move(replaced));
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      staging_(other.staging_),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      replaced_(std::move(other.replaced_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::exchange(other.fd_, -1);
    staging_ = other.staging_;
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
    replaced_ = std::move(other.replaced_);
  }
  return *this;
}

OutputFile::~OutputFile() {
  Discard();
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
  if (staging_ == Staging::kInPlace) {
    if (close(std::exchange(fd_, -1)) != 0 && errno != EINTR)
      ThrowFileError(errno, FileOperation::kWrite, target_);
    return;
  }
  if (fsync(fd_) != 0) FailCommit(errno, FileOperation::kWrite);
  if (!MoveOverTarget()) FailCommit(errno, FileOperation::kCreate);
  // The bytes are on the disk and in place; an error of the close changes nothing. The lock
  // that kept the temporary from being taken for abandoned goes with it.
  close(std::exchange(fd_, -1));
  temporary_.clear();
}

bool OutputFile::MoveOverTarget() {
  if (staging_ == Staging::kUnnamedFile) {
    temporary_ = NameUnnamedTemporary(fd_, replaced_);
    if (temporary_.empty()) return false;
  }
  return rename(temporary_.c_str(), replaced_.c_str()) == 0;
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
