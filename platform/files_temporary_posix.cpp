/*
 * Creates, locks, names and clears away temporary files with POSIX calls. A writer gets a locked
 * descriptor either with a name at once, or without one until NameUnnamedTemporary links it into
 * the folder. RemoveAbandonedTemporaries lists the folder and unlinks matching files whose lock it
 * can take. Writer and cleaner work without any other agreement: both take the flock first and
 * then check that the name still leads to the locked file.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/files_errors.h"
#include "platform/files_temporary.h"

namespace payroll {

namespace {

constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr int kNameAttempts = 100;

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  // Three unsigned values of 32 bits take at most 8 hex digits each, so 24 characters and the
  // final zero fit.
  char text[32];
  std::snprintf(text, sizeof text, "%x%x%x", static_cast<unsigned>(getpid()), seed,
                counter.fetch_add(1));
  return text;
}

std::string NewTemporaryPath(const std::string& replaced) {
  return DirectoryOf(replaced) + "." + BaseNameOf(replaced) + "." + UniqueSuffix() +
         std::string(kTemporaryEnd);
}

// An inode number is unique only within its device, so both must match.
bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` still names the file open as `fd`: a cleaner may have removed it between its
// creation and the lock.
bool StillNamed(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return fstat(fd, &opened) == 0 && lstat(path.c_str(), &named) == 0 && SameFile(opened, named);
}

// Where the file system has no locks the cleaner cannot take one either and removes nothing, so
// the file is written unlocked.
void HoldLock(int fd) {
  while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

// Removes `name` of the open directory `dir` when it is a regular file that nobody holds.
void RemoveIfAbandoned(int dir, const char* name) {
  // O_NONBLOCK keeps the open from waiting on a FIFO that happens to bear such a name; O_NOFOLLOW
  // makes a symbolic link fail to open.
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  int fd = openat(dir, name, O_RDONLY | kFlags);
  if (fd < 0 && errno == EACCES) fd = openat(dir, name, O_WRONLY | kFlags);  // mode 0200
  if (fd < 0) return;
  struct stat opened {};
  struct stat named {};
  // The name is compared after the lock is taken, because a writer may have renamed its file and
  // let go of it since the open; without this the unlink could hit another file of that name.
  if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
      fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(opened, named))
    unlinkat(dir, name, 0);
  // Closing also drops the lock, so it comes after the unlink: a creator waiting in HoldLock wakes
  // to find its name gone and tries another.
  close(fd);
}

}  // namespace

int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd = -1;
  do {
    fd = open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool IsTemporaryNameOf(std::string_view name, std::string_view targetName) {
  const std::size_t prefix = targetName.size() + 2;  // "." + the name + "."
  // The length test stands first because it keeps the indexing and the substr calls after it
  // within the name.
  if (name.size() <= prefix + kTemporaryEnd.size() || name[0] != '.' ||
      name.substr(1, targetName.size()) != targetName || name[prefix - 1] != '.' ||
      !name.ends_with(kTemporaryEnd))
    return false;
  const std::string_view digits = name.substr(prefix, name.size() - prefix - kTemporaryEnd.size());
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

int CreateNamedTemporary(const std::string& replaced, const std::string& target,
                         std::string& path) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = NewTemporaryPath(replaced);
    const int fd = OpenRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    // O_EXCL refuses a name already in use, so an existing file is never opened or truncated; the
    // next round has a new counter value and so another name.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) ThrowFileError(errno, FileOperation::kCreate, target);
    HoldLock(fd);
    if (StillNamed(fd, name)) {
      path = std::move(name);
      return fd;
    }
    // The cleaner won the race for this file, which now has no name and vanishes with its
    // descriptor. The round counts as one of the kNameAttempts.
    close(fd);
  }
  ThrowFileError(EEXIST, FileOperation::kCreate, target);
}

int CreateUnnamedTemporary(const std::string& replaced) {
  const std::string directory = DirectoryOf(replaced);
  const int fd =
      OpenRetrying(directory.empty() ? "." : directory.c_str(), O_WRONLY | O_TMPFILE, 0666);
  // The lock belongs to the open file and not to a name, so it already holds when
  // NameUnnamedTemporary links the file, and no StillNamed check is needed.
  if (fd >= 0) HoldLock(fd);
  return fd;
}

std::string NameUnnamedTemporary(int fd, const std::string& replaced) {
  const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = NewTemporaryPath(replaced);
    // Through /proc anyone may link the file; AT_EMPTY_PATH needs a privilege but no /proc.
    if (linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        (errno == ENOENT && linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0))
      return name;
    if (errno != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

void RemoveAbandonedTemporaries(const std::string& replaced) noexcept {
  const std::string directory = DirectoryOf(replaced);
  DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
  if (listing == nullptr) return;
  const std::string targetName = BaseNameOf(replaced);
  // Opening entries through dirfd keeps them in the folder being listed, even if its path comes to
  // mean another folder meanwhile.
  while (const dirent* entry = readdir(listing))
    if (IsTemporaryNameOf(entry->d_name, targetName))
      RemoveIfAbandoned(dirfd(listing), entry->d_name);
  closedir(listing);
}

}  // namespace payroll
