// Headless simulation speed: a whole level played by the greedy bot through the app's simulator
// (the real main scene, the waves, the archers, the result), on its virtual clock, as fast as
// the machine runs. Counters game_s_per_wall_s: simulated game seconds per wall-clock second;
// game_s_per_cpu_s: the same per second of this thread's CPU time (steadier on a shared machine).
// One level per iteration; each iteration plays it on a fresh save, in a temporary data folder
// (a fresh save loses the later levels early); BM_SimCampaign plays the first 10 or all 50 levels
// in a row, as `fortline sim --campaign` does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/AppServices.h"
#include "app/Simulator.h"
#include "support/ThreadTime.h"

namespace {

// The game data of this checkout: the bench runs from the build folder, not beside "assets".
const std::filesystem::path kAssets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";

/// The app's services over a data folder of their own, removed at the end.
class TempServices {
public:
    TempServices() {
        _folder = std::filesystem::temp_directory_path() / ("fortline-bench-" + std::to_string(std::random_device{}()));
        app::GlobalOptions options;
        options.dataDir = _folder.string();
        options.settings.push_back("assetsDir=" + kAssets.string());
        // As `fortline sim` starts them (the network pinned as it pins it), so the bench plays the
        // same battles.
        _services = app::AppServices::StartIsolated(options, "bench", error);
    }
    ~TempServices() {
        _services.reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }
    TempServices(const TempServices&) = delete;
    TempServices& operator=(const TempServices&) = delete;
    explicit operator bool() const { return _services != nullptr; }
    std::string error;

private:
    std::filesystem::path _folder;
    std::unique_ptr<app::AppServices> _services;
};


void BM_SimSpeed(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    int victories = 0, sent = 0, battles = 0;
    for (auto _ : state) {
        TempServices services;
        if (!services) {
            state.SkipWithError(services.error.c_str());
            return;
        }
        app::Simulator sim(1, app::BotKind::Greedy);
        const double cpuStart = bench_support::ThreadSeconds();
        const app::BattleResult result = sim.PlayLevel(level);
        cpuSeconds += bench_support::ThreadSeconds() - cpuStart;
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        gameSeconds += result.gameSeconds;
        wallSeconds += result.wallSeconds;
        victories += result.victory ? 1 : 0;
        sent += result.enemiesSent;
        ++battles;
    }
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    state.counters["game_s"] = gameSeconds / battles;
    state.counters["enemies_sent"] = static_cast<double>(sent) / battles;
    state.counters["victories"] = victories;
}

/// Levels 1 to N as a player meets them: one save, a day between levels, a lost level played again;
/// most levels are won, so most battles run to their end. Each level's time counts everything the
/// simulator does for it (entering the scene, the bot's shopping, the battle, the result screen),
/// and the last ten levels, the longest battles, are also counted on their own (`last10_*`).
/// Each simulator starts a fresh game session, so the campaign plays the battles of
/// `fortline sim --campaign` even after the benchmarks before it in this process.
void BM_SimCampaign(benchmark::State& state) {
    const int last = static_cast<int>(state.range(0));
    const int lateFrom = last - 9;
    double gameSeconds = 0, cpuSeconds = 0, wallSeconds = 0, lateGame = 0, lateCpu = 0, lateWall = 0;
    int victories = 0, battles = 0;
    for (auto _ : state) {
        TempServices services;
        if (!services) {
            state.SkipWithError(services.error.c_str());
            return;
        }
        app::Simulator sim(1, app::BotKind::Greedy, 1);
        // As `fortline sim --campaign 1-N` plays: a lost level again, at most three tries, then on.
        for (int level = 1, tries = 1; level <= last; ++tries) {
            const double cpuStart = bench_support::ThreadSeconds();
            const app::BattleResult result = sim.PlayLevel(level);
            const double cpu = bench_support::ThreadSeconds() - cpuStart;
            if (!result.error.empty()) {
                state.SkipWithError(result.error.c_str());
                return;
            }
            gameSeconds += result.gameSeconds;
            cpuSeconds += cpu;
            wallSeconds += result.wallSeconds;
            if (level >= lateFrom) {
                lateGame += result.gameSeconds;
                lateCpu += cpu;
                lateWall += result.wallSeconds;
            }
            victories += result.victory ? 1 : 0;
            ++battles;
            if (result.victory || tries == 3) {
                ++level;
                tries = 0;
            }
        }
    }
    state.counters["game_s_per_cpu_s"] = gameSeconds / cpuSeconds;
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["last10_game_s_per_cpu_s"] = lateGame / lateCpu;
    state.counters["last10_game_s_per_wall_s"] = lateGame / lateWall;
    state.counters["game_s"] = gameSeconds;
    state.counters["battles"] = battles;
    state.counters["victories"] = victories;
}

BENCHMARK(BM_SimSpeed)->Arg(5)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SimSpeed)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SimCampaign)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SimCampaign)->Arg(50)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
