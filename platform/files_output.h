#pragma once

#include <string>
#include <string_view>

#include "platform/files_errors.h"

// Output files that never destroy a good file. Paths are host paths; every failure is a
// RunError with the DOS code of the fault, raised by the call that met it.
namespace payroll {

// A file created or replaced as a whole: the bytes go to a temporary file beside the target,
// and only Commit moves that over the target, after they have reached the disk. Closed without
// Commit (Discard, destruction, an exception on the way) the earlier file stays as it was and the
// temporary file is removed. The temporary file has no name where the file system allows it, so
// that a killed run leaves nothing; elsewhere it is named, and the next Create of the same target
// removes those that killed runs left. The target's own name is never followed: a symbolic link
// there is replaced by the new file and what it pointed at stays as it was (a link among the
// directories above it is followed). Only a regular file is replaced: a directory, a pipe or a
// device by the name is refused.
class OutputFile {
 public:
  // Where the bytes wait for Commit.
  enum class Staging { kUnnamedFile, kNamedFile };

  // RunError 3 when the directory is missing, 5 when the target is not a regular file, ...
  static OutputFile Create(const std::string& hostPath);
  // The same with a named temporary file, as on a file system without unnamed ones.
  static OutputFile CreateNamed(const std::string& hostPath);
  // Throws what Create throws for a name that holds something else than a regular file or a
  // link (RunError 5 for a directory, a pipe or a device), so that a target can be refused
  // before anything is written.
  static void RequireReplaceable(const std::string& hostPath);

  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  bool IsOpen() const { return fd_ >= 0; }
  // The target, as given to Create.
  const std::string& Path() const { return target_; }
  Staging HowStaged() const { return staging_; }
  // The named temporary file being written; empty for the other stagings.
  const std::string& TemporaryPath() const { return temporary_; }

  // Writes every byte or throws (disk full 101, ...); RunError 105 when the file is not open.
  void Write(std::string_view bytes);
  // Makes the written bytes the target's content and closes the file.
  void Commit();
  // Closes the file and forgets what was written; the target is untouched. Never throws.
  void Discard() noexcept;

 private:
  OutputFile(int fd, Staging staging, std::string target, std::string temporary)
      : fd_(fd), staging_(staging), target_(std::move(target)), temporary_(std::move(temporary)) {}
  static OutputFile Open(const std::string& hostPath, bool unnamedAllowed);
  // Names an unnamed file and moves the temporary over the target; false with errno set.
  bool MoveOverTarget();
  [[noreturn]] void FailCommit(int hostErrno, FileOperation operation);
  void Release() noexcept;

  int fd_ = -1;
  Staging staging_ = Staging::kUnnamedFile;
  std::string target_;
  std::string temporary_;
};

}  // namespace payroll
