#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/AppServices.h"
#include "app/Cli.h"
#include "app/Simulator.h"
#include "engine/Log.h"

namespace app {
namespace {

struct SimOptions {
    int level = 0;
    uint64_t seed = 1;
    std::string save;
    std::string bot = "greedy";
    std::string campaign;
    bool json = false;
};

/// "A-B" with 1 <= A <= B, or a single level "A".
bool ParseRange(const std::string& text, int& first, int& last) {
    int a = 0, b = 0, used = 0;
    if (text.find('-') != std::string::npos) {
        if (std::sscanf(text.c_str(), "%d-%d%n", &a, &b, &used) != 2 || static_cast<size_t>(used) != text.size() ||
            a < 1 || b < a)
            return false;
    } else {
        if (std::sscanf(text.c_str(), "%d%n", &a, &used) != 1 || static_cast<size_t>(used) != text.size() || a < 1)
            return false;
        b = a;
    }
    first = a;
    last = b;
    return true;
}

int RunSim(const GlobalOptions& global, const SimOptions& options) {
    int first = options.level, last = options.level;
    const bool campaign = !options.campaign.empty();
    if (campaign && !ParseRange(options.campaign, first, last)) {
        std::cerr << "fortline sim: --campaign takes A-B with 1 <= A <= B, got \"" << options.campaign << "\"\n";
        return 2;
    }
    if (!campaign && options.level < 1) {
        std::cerr << "fortline sim: give --level N (from 1) or --campaign A-B\n";
        return 2;
    }
    std::string error;
    auto services = AppServices::StartIsolated(global, "sim", error);
    if (!services) {
        std::cerr << "fortline sim: " << error << "\n";
        return 2;
    }
    if (!options.save.empty()) {
        // Read when the loading scene creates the save manager, which the simulator does next.
        std::error_code ec;
        std::filesystem::copy_file(options.save, services->paths().data() / "Save.json",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            std::cerr << "fortline sim: cannot use the save file " << options.save << ": " << ec.message() << "\n";
            return 2;
        }
    }
    if (!global.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Error);

    Simulator sim(options.seed, options.bot == "idle" ? BotKind::Idle : BotKind::Greedy);
    auto print = [&](const BattleResult& r) {
        std::cout << (options.json ? r.ToJson() : r.ToText()) << std::endl;
    };
    if (!campaign) {
        print(sim.PlayLevel(first));
        return 0;
    }
    // A campaign goes on after a victory and retries a lost level, at most three tries each.
    int level = first;
    int tries = 0;
    while (level <= last) {
        BattleResult r = sim.PlayLevel(level);
        print(r);
        if (!r.error.empty()) break;
        ++tries;
        if (r.victory || tries >= 3) {
            ++level;
            tries = 0;
        }
    }
    return 0;
}

}  // namespace

void AddSimCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    auto options = std::make_shared<SimOptions>();
    CLI::App* cmd = root.add_subcommand("sim", "Play battles headless with a bot, as fast as the machine runs");
    cmd->add_option("--level", options->level, "The level to play");
    cmd->add_option("--seed", options->seed, "Seed of the game's random generator")->capture_default_str();
    cmd->add_option("--save", options->save, "Start from this save file (copied; never written)")
        ->check(CLI::ExistingFile);
    cmd->add_option("--bot", options->bot,
                    "idle: play with what the save holds; greedy: first spend the coins on archers and upgrades")
        ->check(CLI::IsMember({"idle", "greedy"}))
        ->capture_default_str();
    cmd->add_option("--campaign", options->campaign,
                    "Play levels A to B in order on one save, going on after a victory and retrying a defeat "
                    "(at most three tries a level)")
        ->type_name("A-B");
    cmd->add_flag("--json", options->json, "One JSON object per battle, one per line");
    cmd->callback([&global, &exitStatus, options] { exitStatus = RunSim(global, *options); });
}

}  // namespace app
