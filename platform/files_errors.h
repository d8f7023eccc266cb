#pragma once

#include <string_view>
#include <system_error>

// Host failures (errno) as the DOS error codes that the exit screen explains.
namespace payroll {

enum class FileOperation { kOpen, kCreate, kRead, kWrite, kClose, kDirectory };

// The DOS code of a host error: missing file 2, missing directory 3, too many open files 4,
// access denied 5, disk full 101, read-only file system 150, device faults 160/161. A missing
// entry is reported as 2 only for a file whose directory exists; that test is the caller's (see
// ThrowFileError).
int DosErrorCode(int hostErrno, FileOperation operation);

// The host error of a failure that the C or the standard library reports: an errno value
// (generic category) or, on Windows, a host error (system category).
int HostErrorOf(const std::error_code& error);

// Throws the RunError of a failed operation on hostPath. A missing entry (ENOENT) is a missing
// file (2) when the directory that should hold it exists and a missing directory (3) otherwise,
// as on DOS; a directory operation always reports 3.
[[noreturn]] void ThrowFileError(int hostErrno, FileOperation operation, std::string_view hostPath);

// Access denied (5) for a name that is not a regular file (a pipe, a device, a socket): only
// regular files are read or replaced, so that nothing waits on a pipe or writes to a device.
[[noreturn]] void ThrowNotRegularFile(std::string_view hostPath);

}  // namespace payroll
