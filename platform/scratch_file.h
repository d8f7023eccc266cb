#pragma once

#include <string>

namespace payroll {

// A new empty file of this process in the host's temporary directory, for a library that writes
// its output to a file by name. It has no name in the directory from the start (or from a moment
// after its creation, where the file system has no unnamed files), so no ending of the process
// leaves it behind; the library reaches it through the process's own descriptor. RunError with the
// DOS code of the fault.
class ScratchFile {
 public:
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // A name by which this process opens the file.
  const std::string& Path() const { return path_; }
  // Everything the file holds now.
  std::string Bytes() const;

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace payroll
