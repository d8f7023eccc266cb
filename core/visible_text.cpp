/*
 * Copies UTF-8 text through in unchanged runs, breaking a run only where a control or a malformed
 * byte needs an escape. Append puts a sequence held back from the previous piece in front of the
 * new one, and AppendWhole scans the result, perhaps holding back a new cut tail in cut_. Finish
 * has to follow the last piece, or a held tail never reaches the output; VisibleText keeps that
 * order for one whole text.
 */
#include "core/visible_text.h"

#include <cstdint>

namespace payroll {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

void AppendEscape(std::string& out, std::string_view prefix, std::uint8_t value) {
  out += prefix;
  out += kHexDigits[value >> 4];
  out += kHexDigits[value & 0x0F];
}

bool IsContinuation(std::uint8_t b) {
  return (b & 0xC0) == 0x80;
}

// How a UTF-8 sequence starting at text[0] (a byte from 0x80) stands.
enum class Sequence { kWhole, kCut, kBroken };

struct SequenceAt {
  Sequence state;
  std::size_t size;
};

// The length a lead byte announces and the range its first continuation must keep to, which
// rules out overlong forms, surrogates and code points beyond U+10FFFF.
struct Lead {
  std::size_t size;
  std::uint8_t low;
  std::uint8_t high;
};

// Size 0 marks a byte that cannot lead: a continuation byte, 0xC0, 0xC1 or one from 0xF5 up. The
// test for 0xED must stay before the wider range below it, which would let surrogates through.
Lead LeadOf(std::uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// Needs at least one byte. A broken sequence counts as one byte so that the scan resumes right
// after it: E2 41 becomes "\xe2" and then a plain "A".
SequenceAt ClassifySequence(std::string_view text) {
  const Lead lead = LeadOf(static_cast<std::uint8_t>(text[0]));
  if (lead.size == 0) return {Sequence::kBroken, 1};
  for (std::size_t k = 1; k < lead.size; ++k) {
    // Reached only while the bytes so far fit, so a cut holds at most three bytes and cut_ has
    // room.
    if (k >= text.size()) return {Sequence::kCut, k};
    const auto b = static_cast<std::uint8_t>(text[k]);
    const bool fits = k == 1 ? b >= lead.low && b <= lead.high : IsContinuation(b);
    if (!fits) return {Sequence::kBroken, 1};
  }
  return {Sequence::kWhole, lead.size};
}

bool IsShownControl(std::uint8_t b) {
  return (b < 0x20 && b != '\n') || b == 0x7F;
}

// U+0080-U+009F, the C1 controls, as UTF-8.
bool IsC1(std::string_view sequence) {
  return sequence.size() == 2 && static_cast<std::uint8_t>(sequence[0]) == 0xC2 &&
         static_cast<std::uint8_t>(sequence[1]) <= 0x9F;
}

}  // namespace

void ControlEscaper::Append(std::string_view utf8, std::string& out) {
  if (cutSize_ == 0) return AppendWhole(utf8, out);
  // Rare: a sequence was cut between two pieces.
  std::string joined(cut_.data(), cutSize_);
  joined += utf8;
  // Cleared before the scan, which may hold the sequence back again: E2, 82 and AC in three pieces
  // come out whole with the third.
  cutSize_ = 0;
  AppendWhole(joined, out);
}

void ControlEscaper::AppendWhole(std::string_view utf8, std::string& out) {
  std::size_t runStart = 0;
  std::size_t at = 0;
  const auto endRun = [&] { out.append(utf8.substr(runStart, at - runStart)); };
  while (at < utf8.size()) {
    const auto b = static_cast<std::uint8_t>(utf8[at]);
    if (b < 0x80) {
      if (IsShownControl(b)) {
        endRun();
        AppendEscape(out, "\\u00", b);
        runStart = ++at;
      } else {
        ++at;
      }
      continue;
    }
    const SequenceAt sequence = ClassifySequence(utf8.substr(at));
    if (sequence.state == Sequence::kWhole && !IsC1(utf8.substr(at, sequence.size))) {
      at += sequence.size;
      continue;
    }
    // The run has to be flushed while `at` still points at the offending byte.
    endRun();
    if (sequence.state == Sequence::kCut) {
      cutSize_ = utf8.copy(cut_.data(), sequence.size, at);
      return;
    }
    if (sequence.state == Sequence::kWhole)  // a C1 control: its code point is its last byte
      AppendEscape(out, "\\u00", static_cast<std::uint8_t>(utf8[at + 1]));
    else
      AppendEscape(out, "\\x", b);
    at += sequence.size;
    runStart = at;
  }
  endRun();
}

void ControlEscaper::Finish(std::string& out) {
  for (std::size_t k = 0; k < cutSize_; ++k)
    AppendEscape(out, "\\x", static_cast<std::uint8_t>(cut_[k]));
  cutSize_ = 0;
}

std::string VisibleText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ControlEscaper escaper;
  escaper.Append(utf8, out);
  escaper.Finish(out);
  return out;
}

}  // namespace payroll
