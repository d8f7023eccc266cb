// The libFuzzer main of one target; PAYROLL_FUZZ_TARGET names its entry.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const payroll::fuzz::FuzzEntry& entry = payroll::fuzz::EntryNamed(PAYROLL_FUZZ_TARGET);
  try {
    entry.run({data, size});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", PAYROLL_FUZZ_TARGET, e.what());
    std::abort();
  }
  return 0;
}
