#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace payroll {

// The directory that holds a program's data files. The program names its files in DOS form
// (code page 737, "\" between components, often another case than the copy on disk); the host
// file such a name denotes is a pure function of this value and of what exists on disk.
class DataDirectory {
 public:
  // The process's current directory.
  DataDirectory() = default;
  // A host path (UTF-8, "/" between components), absolute or relative to the current directory.
  explicit DataDirectory(std::string hostBase) : base_(std::move(hostBase)) {}

  // Empty for the current directory.
  const std::string& Base() const { return base_; }

  // The host path of a program name taken inside the directory (an absolute name stands for
  // itself), an existing file or directory found whatever the case of its name. Relative to the
  // current directory when the base is.
  std::string HostPath(std::string_view programName) const;

  // The directory a program name denotes taken from this one, named by its absolute path with
  // links resolved, as the host names a directory once it has been entered; nothing when it is
  // not a directory that can be entered.
  std::optional<DataDirectory> Moved(std::string_view programName) const;
  // The current directory by its absolute path; RunError 3 when it cannot be read.
  static DataDirectory Current();

  friend bool operator==(const DataDirectory&, const DataDirectory&) = default;

 private:
  std::string base_;
};

}  // namespace payroll
