#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/files_errors.h"
#include "platform/scratch_file.h"

namespace payroll {

namespace fs = std::filesystem;

ScratchFile::ScratchFile() {
  std::string pattern = (fs::temp_directory_path() / "payroll-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) ThrowFileError(errno, FileOperation::kCreate, pattern);
  close(fd);
  path_ = std::move(pattern);
}

ScratchFile::~ScratchFile() {
  std::error_code ignored;
  fs::remove(path_, ignored);
}

std::string ScratchFile::Bytes() const {
  std::error_code failed;
  const std::uintmax_t size = fs::file_size(path_, failed);
  if (failed) ThrowFileError(failed.value(), FileOperation::kRead, path_);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::ifstream in(path_, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    ThrowFileError(EIO, FileOperation::kRead, path_);
  return bytes;
}

}  // namespace payroll
