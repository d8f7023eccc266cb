/*
 * Translates errno values into DOS codes and throws them as RunError. The table alone cannot tell
 * a missing file from a missing directory, so the throwing function looks at the parent directory
 * and corrects the code before it builds the message.
 */
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/errors.h"
#include "platform/files_errors.h"

namespace payroll {

namespace {

// Cuts the last component off: data/a.txt tests data, /a.txt tests the root and a.txt the current
// directory. stat follows links, so a link to a directory counts as one.
bool ParentDirectoryExists(std::string_view hostPath) {
  const std::size_t slash = hostPath.find_last_of('/');
  const std::string parent = slash == std::string_view::npos ? "."
                             : slash == 0                    ? "/"
                                          : std::string(hostPath.substr(0, slash));
  struct stat info {};
  return stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Operations other than a read, an open or a close included, count as write faults.
int DeviceFault(FileOperation operation) {
  return operation == FileOperation::kRead ? error_code::kDeviceReadFault
                                           : error_code::kDeviceWriteFault;
}

}  // namespace

// The host error is errno in both categories.
int HostErrorOf(const std::error_code& error) {
  return error.value();
}

int DosErrorCode(int hostErrno, FileOperation operation) {
  switch (hostErrno) {
    case ENOENT:
      return operation == FileOperation::kDirectory ? error_code::kPathNotFound
                                                    : error_code::kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return error_code::kPathNotFound;
    // EMFILE is the limit of this process and ENFILE that of the whole system; the user sees one
    // code for both.
    case EMFILE:
    case ENFILE:
      return error_code::kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
    case EBUSY:
      return error_code::kAccessDenied;
    case EBADF:
      return error_code::kInvalidHandle;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error_code::kDiskFull;
    case EROFS:
      return error_code::kWriteProtected;
    case ENOMEM:
      return error_code::kHeapOverflow;
    case EIO:
    case ENXIO:
    case ENODEV:
    case EPIPE:
      return DeviceFault(operation);
    // An errno without a case of its own still yields a code, so that no failure goes unreported.
    default:
      return error_code::kHardwareFailure;
  }
}

void ThrowFileError(int hostErrno, FileOperation operation, std::string_view hostPath) {
  int code = DosErrorCode(hostErrno, operation);
  // For data/a.txt, ENOENT stays 2 while data is a directory and becomes 3 when it is not. The
  // stat made here may change errno, but hostErrno is a copy, so the message still names the first
  // failure.
  if (hostErrno == ENOENT && operation != FileOperation::kDirectory &&
      !ParentDirectoryExists(hostPath))
    code = error_code::kPathNotFound;
  throw RunError(code, std::string(hostPath) + ": " + std::strerror(hostErrno));
}

void ThrowNotRegularFile(std::string_view hostPath) {
  throw RunError(error_code::kAccessDenied, std::string(hostPath) + ": not a regular file");
}

}  // namespace payroll
