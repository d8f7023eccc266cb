#include "platform/files_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>

#include "core/errors.h"
#include "platform/files_errors.h"

namespace payroll {

namespace {

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd = -1;
  do {
    fd = open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The target with symbolic links followed, so that a link keeps pointing at the new content.
std::string ReplacedPath(const std::string& target) {
  char resolved[PATH_MAX];
  return realpath(target.c_str(), resolved) ? std::string(resolved) : target;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  char text[32];
  std::snprintf(text, sizeof text, "%x%x%x", static_cast<unsigned>(getpid()), seed,
                counter.fetch_add(1));
  return text;
}

// A new temporary file beside `replaced`, with the permissions a plain create would give (or
// those of the file it replaces).
std::pair<int, std::string> CreateTemporary(const std::string& replaced, const std::string& target,
                                            const struct stat* existing) {
  const std::string prefix = DirectoryOf(replaced) + "." + BaseNameOf(replaced) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix + UniqueSuffix() + ".tmp";
    const int fd = OpenRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd >= 0) {
      if (existing) (void)fchmod(fd, existing->st_mode & 07777);
      return {fd, std::move(name)};
    }
    if (errno != EEXIST) ThrowFileError(errno, FileOperation::kCreate, target);
  }
  ThrowFileError(EEXIST, FileOperation::kCreate, target);
}

}  // namespace

OutputFile OutputFile::Create(const std::string& hostPath) {
  struct stat info {};
  const bool exists = stat(hostPath.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) ThrowFileError(EISDIR, FileOperation::kCreate, hostPath);
  if (exists && !S_ISREG(info.st_mode)) {
    const int fd = OpenRetrying(hostPath.c_str(), O_WRONLY);
    if (fd < 0) ThrowFileError(errno, FileOperation::kCreate, hostPath);
    return OutputFile(fd, hostPath, {}, {});
  }
  std::string replaced = ReplacedPath(hostPath);
  auto [fd, temporary] = CreateTemporary(replaced, hostPath, exists ? &info : nullptr);
  return OutputFile(fd, hostPath, std::move(temporary), std::move(replaced));
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)),
      replaced_(std::move(other.replaced_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    Discard();
    fd_ = std::exchange(other.fd_, -1);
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
  const bool inPlace = temporary_.empty();
  const int fd = std::exchange(fd_, -1);
  const bool synced = inPlace || fsync(fd) == 0;
  const int syncError = errno;
  const bool closed = close(fd) == 0 || errno == EINTR;
  const int closeError = errno;
  if (!synced || !closed) {
    Release();
    ThrowFileError(synced ? closeError : syncError, FileOperation::kWrite, target_);
  }
  if (!inPlace && rename(temporary_.c_str(), replaced_.c_str()) != 0) {
    const int renameError = errno;
    Release();
    ThrowFileError(renameError, FileOperation::kCreate, target_);
  }
  temporary_.clear();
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
