// Start-up to the main scene, as `fortline shot --scene Menu` makes it: the app's services over
// a temporary data folder, the loading scene, then the main scene built and its first frame
// drawn offscreen at 1280 x 720 (so every picture that frame shows is painted). As in `shot`,
// the loading scene's frames are not drawn offscreen (nobody reads them); in a window they are.
//
// Pictures are painted once per process, when first drawn: the first iteration is a cold start
// of a fresh process (counter cold_ms), the later ones rebuild the scenes with the pictures
// already in memory (warm_ms, what a scene reload costs). Both in wall-clock milliseconds and in
// this thread's CPU time (cold_cpu_ms, warm_cpu_ms; steadier on a shared machine). The loading
// scene's short wall-clock waits for the network's answers are part of the figure.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppServices.h"
#include "app/Scenes.h"
#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "support/ThreadTime.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";


void BM_StartUp(benchmark::State& state) {
    ::setenv("FORTLINE_ASSETS_DIR", kAssets.c_str(), 0);  // the bench runs from the build tree
    int iteration = 0;
    double warmWall = 0, warmCpu = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = bench_support::ThreadSeconds();
        std::string error;
        auto services = app::AppServices::StartIsolated(app::GlobalOptions{}, "bench", error);
        if (!services) {
            state.SkipWithError(error.c_str());
            return;
        }
        bool entered = false;
        {
            engine::Engine engine;
            app::RegisterScenes();
            auto& render = engine.System<engine::RenderSystem>();
            render.AttachOffscreen(1280, 720);
            render.SetDrawing(false);  // as `fortline shot` does: only the frame it reads is drawn
            entered = app::EnterMainScene(engine);
            render.SetDrawing(true);
            engine.Step(1);
        }
        services.reset();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double cpu = bench_support::ThreadSeconds() - cpuStart;
        if (!entered) {
            state.SkipWithError("the loading scene did not lead to the main scene");
            return;
        }
        if (iteration++ == 0) {
            state.counters["cold_ms"] = wall * 1e3;
            state.counters["cold_cpu_ms"] = cpu * 1e3;
        } else {
            warmWall += wall;
            warmCpu += cpu;
        }
    }
    if (iteration > 1) {
        state.counters["warm_ms"] = warmWall / (iteration - 1) * 1e3;
        state.counters["warm_cpu_ms"] = warmCpu / (iteration - 1) * 1e3;
    }
}

BENCHMARK(BM_StartUp)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace
