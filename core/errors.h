#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace payroll {

// A run-time error with its DOS-style code (2 missing file, 101 disk full, 205 overflow, ...).
// Thrown where the failure happens and caught once, by the program's entry point.
class RunError : public std::runtime_error {
 public:
  explicit RunError(int code, const std::string& detail = {})
      : std::runtime_error("run-time error " + std::to_string(code) +
                           (detail.empty() ? "" : ": " + detail)),
        code_(code) {}
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

// The program's own stop with an exit code (7 unknown branch, 10 unknown grade, 255 Ctrl-Break).
class StopProgram : public std::runtime_error {
 public:
  explicit StopProgram(int code)
      : std::runtime_error("stop code " + std::to_string(code)), code_(code) {}
  int Code() const noexcept { return code_; }

 private:
  int code_;
};

namespace error_code {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidHandle = 6;
inline constexpr int kReadPastEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kNotOpenForInput = 104;
inline constexpr int kNotOpenForOutput = 105;
inline constexpr int kWriteProtected = 150;
inline constexpr int kDeviceWriteFault = 160;
inline constexpr int kDeviceReadFault = 161;
inline constexpr int kHardwareFailure = 162;
inline constexpr int kDivisionByZero = 200;
inline constexpr int kRangeCheck = 201;
inline constexpr int kHeapOverflow = 203;
inline constexpr int kFloatingOverflow = 205;
inline constexpr int kInvalidFloatingOperation = 207;
}  // namespace error_code

namespace stop_code {
inline constexpr int kBadBranch = 7;
inline constexpr int kBadGrade = 10;
inline constexpr int kCtrlBreak = 255;
// The host ends the program (SIGHUP when its terminal closes, SIGTERM when it is asked to
// stop): 128 and the signal's number, the status shells report for a program ended by it.
inline constexpr int kHangUp = 129;
inline constexpr int kTerminated = 143;
}  // namespace stop_code

}  // namespace payroll
