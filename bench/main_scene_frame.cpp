// One engine frame of the real main scene in battle: the app's services over a temporary data
// folder (the save manager keeps its record on disk as in the game), the shipped game data, the
// loading scene and the main scene entered as `fortline shot` and `fortline sim` do (headless),
// then the start button pressed on a new player's save: the first level's battle. After a
// warm-up of two game seconds each iteration is one frame of 1/60 s; a run ends before the
// battle does.
//
// Counters: frame_cpu_us (the median frame in this thread's CPU time; with few units this is the
// scene's fixed cost), x_real_time (how many times faster than 60 frames a second the median
// frame runs), p99_over_median (the slowest frames against the usual one), allocs_per_frame
// (heap allocations of a steady frame; the target is zero) and in_battle (1 while the battle
// still runs at the end, to show every frame was one of a battle). The allocations left come
// with the first sound of a kind the battle plays: its source's mixer channel and the clip's
// synthesis, made when first played. FORTLINE_BENCH_TRACE_ALLOCATIONS=1 prints the stack of each.
// FORTLINE_BENCH_FRAME_LOG=FILE appends one line to FILE: each measured frame's CPU time in
// microseconds, in the order played, to find which frames make the p99 (the same frame index is
// the same moment of the battle in every run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Scenes.h"
#include "engine/Engine.h"
#include "game/core/GameManager.h"
#include "game/flow/MenuManager.h"
#include "support/CountingAllocator.h"
#include "support/ThreadTime.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
constexpr int kWarmUpFrames = 120;
constexpr int kFrames = 600;  // ten game seconds: the first level's battle lasts about twenty

void BM_MainSceneBattleFrame(benchmark::State& state) {
    ::setenv("FORTLINE_ASSETS_DIR", kAssets.c_str(), 0);  // the bench runs from the build tree
    std::string error;
    auto services = app::AppServices::StartIsolated(app::GlobalOptions{}, "bench-scene", error);
    if (!services) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> frames;
    frames.reserve(kFrames);
    uint64_t allocations = 0;
    bool inBattle = false;
    {
        engine::Engine engine;
        app::RegisterScenes();
        if (!app::EnterMainScene(engine) || !game::MenuManager::Instance) {
            state.SkipWithError("the loading scene did not lead to the main scene");
            return;
        }
        engine.Step(2);
        game::MenuManager::Instance->StartGame();
        engine.Step(kWarmUpFrames);
        for (auto _ : state) {
            const double start = bench_support::ThreadSeconds();
            allocations += bench_support::CountAllocations([&] { engine.Step(1); });
            frames.push_back(bench_support::ThreadSeconds() - start);
        }
        game::GameManager* manager = game::GameManager::Instance.get();
        inBattle = manager && manager->State() == game::GameState::Playing;
    }
    services.reset();
    if (const char* log = std::getenv("FORTLINE_BENCH_FRAME_LOG")) {
        if (FILE* out = std::fopen(log, "a")) {
            for (double frame : frames) std::fprintf(out, "%.2f ", frame * 1e6);
            std::fprintf(out, "\n");
            std::fclose(out);
        }
    }
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    const double p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["frame_cpu_us"] = median * 1e6;
    state.counters["x_real_time"] = (1.0 / 60.0) / median;
    state.counters["p99_over_median"] = p99 / median;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames.size());
    state.counters["in_battle"] = inBattle ? 1 : 0;
}

BENCHMARK(BM_MainSceneBattleFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
