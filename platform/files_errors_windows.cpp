/*
 * Translates Win32 error codes into DOS codes and throws them as RunError. Errors that the C or
 * standard library reports as errno values go through HostErrorOf first, which gives them a Win32
 * code, so that one table decides the DOS code for both sources. The throwing function then looks
 * at the folder to tell a missing file from a missing directory.
 */
#include <cerrno>
#include <string>

#include "core/errors.h"
#include "platform/files_errors.h"
#include "platform/files_temporary.h"
#include "platform/host_names_windows.h"

// On Windows the host error is the Win32 error code (GetLastError).
namespace payroll {

namespace {

bool FolderExists(const std::string& hostPath) {
  std::string folder = FolderOf(hostPath);
  // A bare file name has no folder part and is looked up in the current directory.
  if (folder.empty()) folder = ".";
  const DWORD attributes = GetFileAttributesW(WideName(folder).c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so without the first test a
  // failed lookup would pass for a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int DeviceFault(FileOperation operation) {
  return operation == FileOperation::kRead ? error_code::kDeviceReadFault
                                           : error_code::kDeviceWriteFault;
}

}  // namespace

int HostErrorOf(const std::error_code& error) {
  // System category values are Win32 codes already and must skip the switch: the same number means
  // something else as an errno.
  if (error.category() == std::system_category()) return error.value();
  switch (error.value()) {
    case ENOENT:
      return ERROR_FILE_NOT_FOUND;
    // DosErrorCode turns this one into a missing path, as the POSIX table does for ENOTDIR.
    case ENOTDIR:
      return ERROR_DIRECTORY;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
      return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBUSY:
      return ERROR_ACCESS_DENIED;
    case EEXIST:
      return ERROR_ALREADY_EXISTS;
    case EBADF:
      return ERROR_INVALID_HANDLE;
    case ENOSPC:
    case EFBIG:
      return ERROR_DISK_FULL;
    case EROFS:
      return ERROR_WRITE_PROTECT;
    case ENOMEM:
      return ERROR_NOT_ENOUGH_MEMORY;
    case EIO:
      return ERROR_GEN_FAILURE;
    default:  // no DOS code of its own
      // DosErrorCode has no case for this code, so it ends in the default there, a hardware
      // failure.
      return ERROR_INVALID_FUNCTION;
  }
}

int DosErrorCode(int hostErrno, FileOperation operation) {
  // Win32 codes are unsigned DWORD values that callers pass as int; the cast restores the type of
  // the case constants.
  switch (static_cast<DWORD>(hostErrno)) {
    case ERROR_FILE_NOT_FOUND:
      return operation == FileOperation::kDirectory ? error_code::kPathNotFound
                                                    : error_code::kFileNotFound;
    // Win32 has its own code for a missing directory, so this group needs no look at the folder.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
    case ERROR_CANT_RESOLVE_FILENAME:
      return error_code::kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return error_code::kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    // A file that another program holds open or locked is reported as access denied, like a name
    // already taken.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DELETE_PENDING:
      return error_code::kAccessDenied;
    case ERROR_INVALID_HANDLE:
      return error_code::kInvalidHandle;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE:
      return error_code::kDiskFull;
    case ERROR_WRITE_PROTECT:
      return error_code::kWriteProtected;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return error_code::kHeapOverflow;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return DeviceFault(operation);
    default:
      return error_code::kHardwareFailure;
  }
}

void ThrowFileError(int hostErrno, FileOperation operation, std::string_view hostPath) {
  int code = DosErrorCode(hostErrno, operation);
  const std::string path(hostPath);
  // An ENOENT translated by HostErrorOf arrives as ERROR_FILE_NOT_FOUND whichever part of the path
  // was missing, so the folder decides here: for data\a.txt the code is 2 if data exists and 3 if
  // not.
  if (hostErrno == ERROR_FILE_NOT_FOUND && operation != FileOperation::kDirectory &&
      !FolderExists(path))
    code = error_code::kPathNotFound;
  throw RunError(code, path + ": " + ErrorText(static_cast<DWORD>(hostErrno)));
}

void ThrowNotRegularFile(std::string_view hostPath) {
  throw RunError(error_code::kAccessDenied, std::string(hostPath) + ": not a regular file");
}

}  // namespace payroll
