/*
 * Passes ownership of a descriptor or mapping from one object to another. The source is left
 * holding -1 or null, so that its destructor has nothing to release.
 */
#include "platform/files.h"

#include <utility>

#include "core/errors.h"

namespace payroll {

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far would leak if it were overwritten; the test for self-assignment
    // keeps this from closing the one to be kept.
    Close();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

FileView::FileView(FileView&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapping_(std::exchange(other.mapping_, nullptr)) {}

FileView& FileView::operator=(FileView&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapping_ = std::exchange(other.mapping_, nullptr);
  }
  return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
  Close();
}

void ReadOnlyFile::RequireOpen() const {
  // A closed and a moved-from object both hold -1 and are refused alike.
  if (fd_ < 0) throw RunError(error_code::kFileNotOpen, path_);
}

}  // namespace payroll
