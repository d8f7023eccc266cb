#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Host files opened for reading. Paths are host paths (see platform/paths.h); every failure is a
// RunError with the DOS code of the fault.
namespace payroll {

// True when hostPath names a regular file (a link is followed); false for a directory, a
// device, a missing entry or any failure of the lookup.
bool RegularFileExists(const std::string& hostPath);

// A file's bytes mapped for reading as they were when it was mapped, so that a read anywhere in it
// costs no call to the host. Another program that cuts the file short meanwhile ends this one on
// POSIX hosts (SIGBUS); Windows refuses to cut a file that is mapped.
class FileView {
 public:
  FileView() = default;
  FileView(FileView&& other) noexcept;
  FileView& operator=(FileView&& other) noexcept;
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;
  ~FileView() { Release(); }

  std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

 private:
  friend class ReadOnlyFile;
  FileView(const std::uint8_t* data, std::size_t size, void* mapping)
      : data_(data), size_(size), mapping_(mapping) {}
  void Release() noexcept;

  const std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
  void* mapping_ = nullptr;  // the host's mapping object, where it has one
};

// A file opened read-only; it is never written. Closed by the destructor, which discards any
// error of the close.
class ReadOnlyFile {
 public:
  // RunError 2 for a missing file, 3 for a missing directory, 5 for a directory, ...
  static ReadOnlyFile Open(const std::string& hostPath);

  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile();

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  // The size in bytes at this moment.
  std::uint64_t Size() const;
  // Reads from `offset` until `out` is full or the file ends; returns the bytes read.
  std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const;
  // The whole file as it is now; empty for an empty file and where the host cannot map it (some
  // file systems), for which ReadAt serves.
  FileView View() const;
  void Close() noexcept;

 private:
  ReadOnlyFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  void RequireOpen() const;

  int fd_ = -1;
  std::string path_;
};

}  // namespace payroll
