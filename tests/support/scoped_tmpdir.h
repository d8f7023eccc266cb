#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace payroll::testing {

// TMPDIR names a directory of the test, created here, while this exists, so that the test can
// see every scratch file a run leaves there; the earlier value comes back after.
class ScopedTmpdir {
 public:
  explicit ScopedTmpdir(const std::filesystem::path& dir) {
    if (const char* was = std::getenv("TMPDIR")) previous_ = was;
    std::filesystem::create_directories(dir);
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~ScopedTmpdir() {
    if (previous_)
      setenv("TMPDIR", previous_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  ScopedTmpdir(const ScopedTmpdir&) = delete;
  ScopedTmpdir& operator=(const ScopedTmpdir&) = delete;

 private:
  std::optional<std::string> previous_;
};

}  // namespace payroll::testing
