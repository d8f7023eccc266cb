#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/date_types.h"
#include "fuzz/fuzz_entry.h"

// Reads an input from its front: the parameters a target takes first, then the bytes it works
// on. A read past the end gives zeros, so every input is a valid one. (The fuzzer's own data
// provider is a clang header; this one also builds for the regression replay.)
namespace payroll::fuzz {

class InputReader {
 public:
  explicit InputReader(Input input) : rest_(input) {}

  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const std::uint8_t b = rest_.front();
    rest_ = rest_.subspan(1);
    return b;
  }
  std::uint16_t Word() {
    const std::uint8_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  // Up to n bytes.
  Input Take(std::size_t n) {
    const Input taken = rest_.first(std::min(n, rest_.size()));
    rest_ = rest_.subspan(taken.size());
    return taken;
  }
  // A text whose length is the next byte modulo (maxLength + 1).
  std::string Text(std::size_t maxLength) {
    const Input bytes = Take(Byte() % (maxLength + 1));
    return {bytes.begin(), bytes.end()};
  }
  Input Rest() {
    const Input rest = rest_;
    rest_ = {};
    return rest;
  }
  bool Empty() const { return rest_.empty(); }

 private:
  Input rest_;
};

// The pay periods the programs meet: January 1997 to December 2030.
inline PayPeriod ReadPayPeriod(InputReader& in) {
  const int year = 1997 + in.Byte() % 34;
  const int month = 1 + in.Byte() % 12;
  return {month, year};
}

inline StaffCategory ReadStaffCategory(InputReader& in) {
  return (in.Byte() & 1) != 0 ? StaffCategory::kAdministrative : StaffCategory::kTeaching;
}

}  // namespace payroll::fuzz
