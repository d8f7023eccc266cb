/*
 * Formats a file's modification time as version text, with every part two digits wide.
 */
#include "shell/version_text.h"

#include "core/text.h"

namespace payroll {
namespace {

std::string TwoDigits(int n) {
  std::string text = WordToStr(static_cast<std::uint16_t>(n), 2);
  // Width 2 pads with a blank: 7 arrives as " 7" and becomes "07".
  if (text.front() == ' ') text.front() = '0';
  return text;
}

}  // namespace

std::string BuildVersionText(const FileTime& modified) {
  return " ver. " + TwoDigits(modified.month) + "." + TwoDigits(modified.day) + "." +
         TwoDigits(modified.hour) + ":" + TwoDigits(modified.minute);
}

std::string BuildVersionText() {
  return BuildVersionText(ExecutableModificationTime());
}

}  // namespace payroll
