#include <unistd.h>

#include "platform/standard_streams.h"

namespace payroll {

bool IsTerminal(StandardStream stream) {
  switch (stream) {
    case StandardStream::kInput:
      return isatty(STDIN_FILENO) == 1;
    case StandardStream::kOutput:
      return isatty(STDOUT_FILENO) == 1;
    case StandardStream::kError:
      return isatty(STDERR_FILENO) == 1;
  }
  return false;
}

// The streams are bytes already, and a terminal shows UTF-8 under the locale the user has.
void UseStandardStreamsAsBytes() {}

}  // namespace payroll
