#pragma once

namespace payroll {

// A run over many units computes on every processor: each thread frees blocks that others
// filled, and the allocator would hand the freed tops of its heaps back to the system and ask
// for them again, block after block. Asked once at start, it grows its heaps in larger steps
// and keeps what is freed for the next blocks.
void KeepFreedMemoryForReuse();

}  // namespace payroll
