/*
 * Fills a CalendarDate from GetLocalTime, whose months already count from 1.
 */
#include <windows.h>

#include "platform/clock.h"

namespace payroll {

CalendarDate SystemClock::Today() const {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay};
}

}  // namespace payroll
