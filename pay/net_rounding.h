#pragma once

#include "core/real48.h"

namespace payroll {

// The multiple a net pay is brought to, with its half worked out once.
struct NetStep {
  // Implicit, so that an amount serves as its own step.
  constexpr NetStep(const Real48& amount) : step(amount), half(amount / Real48::FromInt(2)) {}
  Real48 step;
  Real48 half;
};

// The income tax that makes `net` a multiple of `step`: a remainder below half a step is added
// to the tax (net rounded down), a larger one is given back (net rounded up) unless the tax
// would then be negative, in which case the net is rounded down after all. The tax never goes
// below 0, so a negative net is not brought to a multiple of the step.
Real48 NetRounding(const Real48& net, const Real48& tax, const NetStep& step);

}  // namespace payroll
