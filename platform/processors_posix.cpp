/*
 * Counts the CPUs in the calling thread's affinity mask; failing that, takes the hardware count,
 * whose 0 for "unknown" becomes 1.
 */
#include <sched.h>

#include <thread>

#include "platform/processors.h"

namespace payroll {

unsigned ProcessorsOfThisProcess() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
    return static_cast<unsigned>(CPU_COUNT(&allowed));
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

}  // namespace payroll
