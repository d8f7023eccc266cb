// The code of the run-time error an action stops with, for tests of failing file operations.
#pragma once

#include <functional>

#include "core/errors.h"

namespace payroll::testing {

// The RunError code the action throws, or 0 when it completes.
inline int RunErrorCodeOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& e) {
    return e.Code();
  }
  return 0;
}

}  // namespace payroll::testing
