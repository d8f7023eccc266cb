#include "platform/memory_reuse.h"

#include <malloc.h>

namespace payroll {
namespace {
constexpr int kHeapStep = 16 << 20;
constexpr int kKeptTop = 64 << 20;
// Above a unit's order-number table (256 KiB), which would otherwise be mapped, cleared page by
// page and unmapped again for every unit.
constexpr int kMappedFrom = 4 << 20;
}  // namespace

void KeepFreedMemoryForReuse() {
  // Advice only: an allocator that refuses it works as before.
  mallopt(M_TOP_PAD, kHeapStep);
  mallopt(M_TRIM_THRESHOLD, kKeptTop);
  mallopt(M_MMAP_THRESHOLD, kMappedFrom);
}

}  // namespace payroll
