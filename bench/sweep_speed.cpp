// The sweep's speed-up over one worker: the same real sweep (the greedy bot, the shipped level
// file and tables, levels 1-5 over 8 seeds) run with --jobs 1, then with --jobs 8, through the
// built fortline executable (the sweep forks its own executable, so it cannot run inside this
// program). Counters: the seconds of each and speedup, the first over the second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/WorkerPool.h"

namespace {

double SweepSeconds(const std::string& jobs, std::string& failure) {
    const auto start = std::chrono::steady_clock::now();
    const app::WorkerOutcome outcome = app::RunWorkers(
        {{{FORTLINE_BINARY_DIR "/app/fortline", "--set", "assetsDir=" FORTLINE_SOURCE_DIR "/assets", "sweep",
           "--campaign", "1-5", "--seeds", "1-8", "--jobs", jobs, "--json"},
          {}}},
        {}).front();
    failure = outcome.failure;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SweepSpeedUp(benchmark::State& state) {
    const std::string jobs = std::to_string(state.range(0));
    double one = 0, many = 0;
    for (auto _ : state) {
        std::string failure;
        one = SweepSeconds("1", failure);
        if (failure.empty()) many = SweepSeconds(jobs, failure);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            return;
        }
    }
    state.counters["jobs1_s"] = one;
    state.counters["jobs" + jobs + "_s"] = many;
    state.counters["speedup"] = one / many;
}

BENCHMARK(BM_SweepSpeedUp)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
