/*
 * Hands an unfinished output from one object to another; the descriptor is exchanged for -1, so
 * that the source counts as closed.
 */
#include "platform/files_output.h"

#include <utility>

namespace payroll {

OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      staging_(other.staging_),
      target_(std::move(other.target_)),
      temporary_(std::move(other.temporary_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    // An output not yet committed here is dropped, its temporary file included, before the other
    // takes its place.
    Discard();
    fd_ = std::exchange(other.fd_, -1);
    staging_ = other.staging_;
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
  }
  return *this;
}

OutputFile::~OutputFile() {
  Discard();
}

}  // namespace payroll
