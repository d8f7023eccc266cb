// Matchers of an action that ends the program: EXPECT_THAT([&] { ... }, ThrowsRunError(2)).
#pragma once

#include <gmock/gmock.h>

#include "core/errors.h"

namespace payroll::testing {

// The action fails with the run-time error `code`.
inline auto ThrowsRunError(int code) {
  return ::testing::Throws<RunError>(::testing::Property(&RunError::Code, code));
}

// The action stops the program with the stop code `code` (7 or 10 of the pay computation).
inline auto ThrowsStop(int code) {
  return ::testing::Throws<StopProgram>(::testing::Property(&StopProgram::Code, code));
}

}  // namespace payroll::testing
