/*
 * Replaces the ordinary global new and delete with malloc and free, so that each request, from
 * whichever thread, first raises one shared atomic counter and then passes through Trace before
 * the memory is handed out.
 */
#include "support/CountingAllocator.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocations{0};
std::atomic<bool> g_tracing{false};
const bool g_traceWanted = std::getenv("FORTLINE_BENCH_TRACE_ALLOCATIONS") != nullptr;
thread_local bool t_inTrace = false;  // the unwinder may allocate on its first use

void Trace(std::size_t size) {
    // The per-thread flag stops an allocation made while printing a stack from entering here again
    // without end; it is still counted.
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace) return;
    t_inTrace = true;
    void* frames[40];
    const int depth = backtrace(frames, 40);
    std::fprintf(stderr, "allocation of %zu bytes\n", size);
    backtrace_symbols_fd(frames, depth, 2);
    t_inTrace = false;
}
}  // namespace

namespace bench_support {
uint64_t AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }
void TraceAllocations(bool on) { g_tracing.store(on && g_traceWanted, std::memory_order_relaxed); }
}  // namespace bench_support

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    Trace(size);
    // malloc(0) may return null, which would look like exhausted memory, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
