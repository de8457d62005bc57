#pragma once
// Counts every global operator new made by the process, so a benchmark can report the heap
// allocations of one frame (the target for a steady battle frame is zero).
#include <cstdint>

namespace bench_support {
/// Number of allocations since the program started.
uint64_t AllocationCount();
/// Allocations made while running fn.
template <class F>
uint64_t CountAllocations(F&& fn) {
    uint64_t before = AllocationCount();
    fn();
    return AllocationCount() - before;
}
}  // namespace bench_support
