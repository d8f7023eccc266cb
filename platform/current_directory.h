#pragma once

#include <filesystem>
#include <string>

namespace payroll {

// Another directory as the process's current one for the length of a scope: data files are
// opened by relative names, so a run in another data directory enters it first. The directory
// current before is entered again at the end of the scope, whatever became of the run.
class ScopedCurrentDirectory {
 public:
  // Enters hostPath; an empty path leaves the current directory as it is. RunError 3, with the
  // host's reason, when the directory cannot be entered.
  explicit ScopedCurrentDirectory(const std::string& hostPath);
  ~ScopedCurrentDirectory();
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace payroll
