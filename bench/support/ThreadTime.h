#pragma once
// This thread's CPU time: steadier than the wall clock on a machine shared with other work.
#include <ctime>

namespace bench_support {

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace bench_support
