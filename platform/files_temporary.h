#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// The temporary files beside a target that an OutputFile writes before it replaces the target.
// A named temporary of "DIR/NAME" is "DIR/.NAME.<hex digits>.tmp". Whoever writes one holds a
// lock on it (flock; on Windows an open handle that shares no deletion) until it is renamed or
// removed; the lock goes when the process ends, however it ends, so a temporary nobody holds was
// left by a run that was killed. Windows has no unnamed files.
namespace payroll {

// The folder part of a path with its separator ("" for a bare name), and its last component.
std::string FolderOf(const std::string& path);
std::string LastComponentOf(const std::string& path);
// A new name for a named temporary of `replaced`; nothing is created.
std::string NewTemporaryPath(const std::string& replaced);
// The process's number, which tells the temporaries of concurrent runs apart.
unsigned ProcessNumber();

// Whether `name` (one directory entry) is a named temporary of the target named `targetName`.
bool IsTemporaryNameOf(std::string_view name, std::string_view targetName);

// Creates and locks a new named temporary of `replaced`; mode 0666 less the umask. Returns its
// descriptor and sets `path`. RunError (for `target`) when it cannot be created.
int CreateNamedTemporary(const std::string& replaced, const std::string& target, std::string& path);

#ifndef _WIN32
// open() with O_CLOEXEC, tried again when a signal interrupts it.
int OpenRetrying(const char* path, int flags, mode_t mode = 0);

// Creates and locks an unnamed temporary file in the directory of `replaced`. Returns its
// descriptor, or -1 with errno set; errno EOPNOTSUPP, EISDIR or EINVAL means that the file
// system (or kernel) has no unnamed files.
int CreateUnnamedTemporary(const std::string& replaced);

// Gives the unnamed file `fd` a new temporary name beside `replaced`; returns that name, or an
// empty text with errno set.
std::string NameUnnamedTemporary(int fd, const std::string& replaced);

#endif

// Removes the named temporaries of `replaced` that no process holds. Never throws; a temporary
// that cannot be examined is left.
void RemoveAbandonedTemporaries(const std::string& replaced) noexcept;

}  // namespace payroll
