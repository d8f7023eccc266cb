#pragma once

#include <cstdint>

#include "core/real48.h"

namespace payroll {

// What the IKA contributions of a month rest on.
struct IkaInputs {
  std::uint16_t package = 0;  // the insurance package as its unsigned 16-bit pattern
  bool reducedRate = false;   // reduced insured rate
  Real48 oldBasic;
  Real48 oldTotal;
};

struct IkaContributions {
  Real48 insured;
  Real48 employer;
};

// The insured and the employer contribution of the package (package 101 for any number not in
// the table), each with the 0.50 % on the old total added.
IkaContributions ComputeIka(const IkaInputs& in);

}  // namespace payroll
