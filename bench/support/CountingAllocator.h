#pragma once
// Counts every global operator new made by the process, so a benchmark can report the heap
// allocations of one frame (the target for a steady battle frame is zero). With
// FORTLINE_BENCH_TRACE_ALLOCATIONS set, each allocation counted by CountAllocations also writes
// its size and call stack to standard error (the raw addresses: `addr2line -f -C -i -e` names
// them), to find where a frame's allocations come from.
#include <cstdint>

namespace bench_support {
/// Number of allocations since the program started.
uint64_t AllocationCount();
/// Whether the allocations made from now on write their stacks (only when the variable is set).
void TraceAllocations(bool on);
/// Allocations made while running fn.
template <class F>
uint64_t CountAllocations(F&& fn) {
    uint64_t before = AllocationCount();
    TraceAllocations(true);
    fn();
    TraceAllocations(false);
    return AllocationCount() - before;
}
}  // namespace bench_support
