/*
 * Opens regular files and reads them by position or through a mapping. Open checks the type once,
 * on the descriptor itself, so the later calls need only test that the file is still open. A
 * failed mapping gives an empty view, while failed reads and size queries throw.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/errors.h"
#include "platform/files.h"
#include "platform/files_errors.h"

namespace payroll {

bool RegularFileExists(const std::string& hostPath) {
  struct stat info {};
  return !hostPath.empty() && stat(hostPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ReadOnlyFile ReadOnlyFile::Open(const std::string& hostPath) {
  int fd = -1;
  // Without waiting: the open of a pipe with no writer would block for good.
  do {
    // O_CLOEXEC keeps the descriptor out of programs started by exec.
    fd = open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) ThrowFileError(errno, FileOperation::kOpen, hostPath);
  struct stat info {};
  // fstat asks about the file just opened; a second lookup by name could meet another file put
  // there meanwhile.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // Saved first, because close may overwrite errno.
    const int cause = errno;
    close(fd);
    if (S_ISDIR(info.st_mode)) ThrowFileError(EISDIR, FileOperation::kOpen, hostPath);
    // The mode is still 0 from the initializer when fstat failed; any other value means it
    // succeeded and found something else than a regular file.
    if (info.st_mode != 0) ThrowNotRegularFile(hostPath);
    ThrowFileError(cause, FileOperation::kOpen, hostPath);
  }
  return ReadOnlyFile(fd, hostPath);
}

void ReadOnlyFile::Close() noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

std::uint64_t ReadOnlyFile::Size() const {
  RequireOpen();
  struct stat info {};
  if (fstat(fd_, &info) != 0) ThrowFileError(errno, FileOperation::kRead, path_);
  return static_cast<std::uint64_t>(info.st_size);
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const {
  RequireOpen();
  std::size_t done = 0;
  // pread may return less than asked: with 50 bytes wanted at offset 100 and 30 received, the next
  // call asks for 20 at 130. If the file ends there, the result is 30.
  while (done < out.size()) {
    const ssize_t got =
        pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowFileError(errno, FileOperation::kRead, path_);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

FileView ReadOnlyFile::View() const {
  const std::uint64_t size = Size();
  // mmap refuses a length of zero.
  if (size == 0) return {};
  void* const data = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd_, 0);
  if (data == MAP_FAILED) return {};
  // The mapping stays valid after the descriptor is closed, so a view may outlive its file object.
  return {static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size), nullptr};
}

void FileView::Release() noexcept {
  // An empty or moved-from view holds null and has nothing to unmap; the resets below make a
  // second call harmless.
  if (data_ != nullptr) munmap(const_cast<std::uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace payroll
