#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files_errors.h"
#include "platform/scratch_file.h"

namespace payroll {

namespace {

// O_TMPFILE where the file system has it; else a file removed at once, which a kill between the
// two calls is all that could leave (empty).
int UnnamedFileIn(const std::string& directory) {
  int fd = open(directory.c_str(), O_RDWR | O_TMPFILE | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string pattern = directory + "/payroll-XXXXXX";
  fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) ThrowFileError(errno, FileOperation::kCreate, pattern);
  unlink(pattern.c_str());
  return fd;
}

}  // namespace

ScratchFile::ScratchFile()
    : fd_(UnnamedFileIn(std::filesystem::temp_directory_path().string())),
      path_("/proc/self/fd/" + std::to_string(fd_)) {}

ScratchFile::~ScratchFile() {
  close(fd_);
}

std::string ScratchFile::Bytes() const {
  struct stat info {};
  if (fstat(fd_, &info) != 0) ThrowFileError(errno, FileOperation::kRead, path_);
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got =
        pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) ThrowFileError(got < 0 ? errno : EIO, FileOperation::kRead, path_);
    done += static_cast<std::size_t>(got);
  }
  return bytes;
}

}  // namespace payroll
