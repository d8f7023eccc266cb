/*
 * Counts the set bits of the process's affinity mask, so 1011 in binary gives 3; a failed call or
 * an empty mask leads to the hardware count instead.
 */
#include <windows.h>

#include <bit>
#include <thread>

#include "platform/processors.h"

namespace payroll {

unsigned ProcessorsOfThisProcess() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0)
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

}  // namespace payroll
