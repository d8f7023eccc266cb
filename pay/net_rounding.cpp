/*
 * Moves the remainder of net over step into the tax.
 */
#include "pay/net_rounding.h"

namespace payroll {

Real48 NetRounding(const Real48& net, const Real48& tax, const NetStep& netStep) {
  using namespace literals;
  const Real48& step = netStep.step;
  const Real48 remainder = Round2((net / step).FracPart() * step);
  Real48 rounded = tax;
  if (netStep.half > remainder) {
    rounded = rounded + remainder;
  } else {
    // With step 5, net 1003 and tax 20, the tax becomes 18 and the net 1005.
    rounded = rounded + remainder - step;
    if (rounded < 0_r) rounded = rounded + step;
  }
  if (rounded < 0_r) rounded = Real48();
  return rounded;
}

}  // namespace payroll
