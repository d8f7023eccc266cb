/*
 * Puts a buffer in front of the standard output streams that makes control characters visible.
 * Text passes through the escaper into visible_, which Forward hands to the target and empties
 * within the same write. The program's own terminal sequences skip the escaper.
 */
#include "platform/standard_streams.h"

#include <iostream>

namespace payroll {

bool VisibleTextBuffer::Forward() {
  const auto size = static_cast<std::streamsize>(visible_.size());
  const bool written = target_.sputn(visible_.data(), size) == size;
  // Emptied even when the target fell short, so the next write does not repeat this text.
  visible_.clear();
  return written;
}

void VisibleTextBuffer::WriteControl(std::string_view sequence) {
  // Brings out a held partial character first, so that it stays ahead of the sequence.
  escaper_.Finish(visible_);
  visible_ += sequence;
  Forward();
}

std::streamsize VisibleTextBuffer::xsputn(const char* text, std::streamsize count) {
  escaper_.Append({text, static_cast<std::size_t>(count)}, visible_);
  return Forward() ? count : 0;
}

VisibleTextBuffer::int_type VisibleTextBuffer::overflow(int_type c) {
  // An eof carries no byte to write, and the answer must differ from eof to mean success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

// A flush is where the writer's text is meant to be whole.
int VisibleTextBuffer::sync() {
  escaper_.Finish(visible_);
  if (!Forward()) return -1;
  return target_.pubsync();
}

void ShowControlsVisibly() {
  UseStandardStreamsAsBytes();
  // Never destroyed: the streams are flushed through them as the process ends.
  static auto* const output = new VisibleTextBuffer(*std::cout.rdbuf());
  // Serves cerr and clog alike. Both statics wrap the original buffers on the first call, so a
  // repeated call adds no second layer.
  static auto* const error = new VisibleTextBuffer(*std::cerr.rdbuf());
  std::cout.rdbuf(output);
  std::cerr.rdbuf(error);
  std::clog.rdbuf(error);
}

std::ostream& operator<<(std::ostream& out, TerminalControl control) {
  if (auto* visible = dynamic_cast<VisibleTextBuffer*>(out.rdbuf())) {
    out.flush();
    visible->WriteControl(control.sequence);
    return out;
  }
  return out << control.sequence;
}

}  // namespace payroll
