#pragma once

#include <string>

namespace payroll {

// A new empty file of this process in the host's temporary directory, for a library that writes
// its output to a file by name; removed with the object. RunError with the DOS code of the fault.
class ScratchFile {
 public:
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& Path() const { return path_; }
  // Everything the file holds now.
  std::string Bytes() const;

 private:
  std::string path_;
};

}  // namespace payroll
