#include "platform/memory_reuse.h"

#include <malloc.h>

namespace payroll {
namespace {
constexpr int kHeapStep = 16 << 20;
constexpr int kKeptTop = 64 << 20;
}  // namespace

void KeepFreedMemoryForReuse() {
  // Advice only: an allocator that refuses it works as before.
  mallopt(M_TOP_PAD, kHeapStep);
  mallopt(M_TRIM_THRESHOLD, kKeptTop);
}

}  // namespace payroll
