/*
 * Feeds the host's path lookup into its file-time lookup; errors of either pass through.
 */
#include "platform/executable.h"

namespace payroll {

FileTime ExecutableModificationTime() {
  return FileModificationTime(RunningExecutablePath());
}

}  // namespace payroll
