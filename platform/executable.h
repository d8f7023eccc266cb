#pragma once

#include <filesystem>

// The running program's own file, found through the host rather than the current directory.
namespace payroll {

// A file's last-modification time in local time.
struct FileTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  friend constexpr bool operator==(const FileTime&, const FileTime&) = default;
};

// The path of the running executable (/proc/self/exe resolved).
std::filesystem::path RunningExecutablePath();

// The local modification time of a file; RunError 2 when it cannot be read.
FileTime FileModificationTime(const std::filesystem::path& file);

// The same for the running executable.
FileTime ExecutableModificationTime();

}  // namespace payroll
