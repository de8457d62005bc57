/*
 * Plays battles with a bot and no window, either one level or a campaign over a range of levels,
 * and prints a line for each. RunSim checks the options, starts isolated services, copies in a
 * save if one is given, and hands over to PlayBattles, which drives one Simulator through the
 * levels. The battles it collects then go to WriteReport, once for each requested file. A
 * recording is started through a callback, because it needs the engine that exists only inside
 * PlayBattles.
 */
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fmt/format.h>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/Engine.h"

#include "app/AppServices.h"
#include "app/CampaignReport.h"
#include "app/Cli.h"
#include "app/Replay.h"
#include "app/Simulator.h"

namespace app {
namespace {

struct SimOptions {
    // 0 stands for "not given": RunSim refuses a level under 1 unless a campaign is set.
    int level = 0;
    uint64_t seed = 1;
    std::string save;
    std::string bot = "greedy";
    std::string campaign;
    int daysPerLevel = 0;
    bool json = false;
    std::string record;
    int recordFrames = 0;
    std::vector<std::string> reports;
};

// Exit status when a battle cannot be played (usage errors exit with kUsageError).
constexpr int kNotPlayed = 1;

/// Says why nothing (more) is played: a JSON object on the output with --json, else a line on
/// the error stream. Returns the exit status.
int Fail(const SimOptions& options, const std::string& message, int status) {
    // --json is tested first, so usage errors also come out as a JSON object, with their status
    // unchanged.
    if (options.json)
        std::cout << nlohmann::json({{"result", "error"}, {"error", message}}).dump() << std::endl;
    else if (status == kUsageError)
        return UsageError("fortline sim", message, "fortline sim --help");
    else
        std::cerr << "fortline sim: " << message << "\n";
    return status;
}

/// Plays the level, or the campaign from first to last, printing each battle; keeps what the
/// report needs. The simulator's engine is gone when this returns, before a report draws.
int PlayBattles(const SimOptions& options, int first, int last, std::vector<BattlePlayed>& played,
                const std::function<void()>& beforeTheBattles) {
    const bool campaign = !options.campaign.empty();
    // The option's check admits just "idle" and "greedy", so whatever is not idle here is greedy.
    Simulator sim(options.seed, options.bot == "idle" ? BotKind::Idle : BotKind::Greedy, options.daysPerLevel);
    // Must run between the simulator's construction and the first battle: the recorder needs the
    // current engine, and it has to be in place before the loading scene loads.
    beforeTheBattles();
    // A campaign goes on after a victory and retries a lost level, at most three tries each.
    int level = first;
    // Counts the battles played on the current level and goes back to 0 when the campaign moves
    // on.
    int tries = 0;
    for (;;) {
        BattleResult r = sim.PlayLevel(level);
        // An error ends the whole run, even in the middle of a campaign. Battles printed earlier
        // stay printed, but the nonzero status makes RunSim skip the reports.
        if (!r.error.empty()) {
            if (options.json) std::cout << r.ToJson() << std::endl;
            else std::cerr << "fortline sim: " << r.ToText() << "\n";
            return kNotPlayed;
        }
        std::cout << (options.json ? r.ToJson() : r.ToText()) << std::endl;
        played.push_back(Played(r));
        ++tries;
        // After three defeats on level 2 the campaign still moves on to level 3. A single level is
        // played once, won or lost, because the last condition holds at once.
        if (r.victory || tries >= 3 || !campaign) {
            // Returns 0 after a defeat too: the status says that the battles were played, not that
            // they were won. The test is for equality, so last must not be below first.
            if (level == last) return 0;
            ++level;
            tries = 0;
        }
    }
}

// The path decides the format, and a CSV returns before the chart's subtitle is built. The result
// is 0 or kNotPlayed, which lets RunSim combine several reports.
int WriteReport(const SimOptions& options, const std::vector<BattlePlayed>& played, const std::string& path) {
    const std::vector<LevelOutcome> levels = LevelOutcomes(played);
    if (ReportKindOf(path) == ReportKind::Csv) {
        if (WriteCampaignCsv(levels, path)) return 0;
        std::cerr << "fortline sim: cannot write " << path << "\n";
        return kNotPlayed;
    }
    const auto firstTry = std::count_if(levels.begin(), levels.end(), [](const LevelOutcome& l) { return l.wonFirstTry; });
    std::string subtitle = fmt::format("bot {}, seed {}, {} day{} per level; {} of {} levels won at the first try",
                                       options.bot, options.seed, options.daysPerLevel,
                                       options.daysPerLevel == 1 ? "" : "s", firstTry, levels.size());
    // The heroes change a level's difficulty, so the curve says from where they were called.
    const auto withHero = std::find_if(levels.begin(), levels.end(), [](const LevelOutcome& l) { return l.heroesCalled > 0; });
    if (withHero != levels.end()) {
        // With one call on level 4 and two on level 6, the subtitle gains "; heroes called 3
        // times, from level 4".
        int calls = 0;
        for (const LevelOutcome& l : levels) calls += l.heroesCalled;
        subtitle += fmt::format("; heroes called {} time{}, from level {}", calls, calls == 1 ? "" : "s", withHero->level);
    }
    std::string error;
    if (WriteChartPng(CampaignChart(levels, subtitle), path, 1600, error)) return 0;
    std::cerr << "fortline sim: " << error << "\n";
    return kNotPlayed;
}

int RunSim(const GlobalOptions& global, const SimOptions& options) {
    // A single level is a range of one; a campaign replaces both ends below.
    int first = options.level, last = options.level;
    const bool campaign = !options.campaign.empty();
    if (campaign) {
        auto range = ParseLevelRange(options.campaign);
        if (!range) return Fail(options, "--campaign \"" + options.campaign + "\": " + range.error(), kUsageError);
        std::tie(first, last) = range.value();
    }
    if (!campaign && options.level < 1) return Fail(options, "give --level N (from 1) or --campaign A-B", kUsageError);
    std::string error;
    auto services = AppServices::StartIsolated(global, "sim", error);
    if (!services) return Fail(options, error, kNotPlayed);
    if (!options.save.empty()) {
        // Read when the loading scene creates the save manager, which the simulator does next.
        std::error_code ec;
        // The copy lands in the isolated data folder, so the services must have started, and the
        // battles write there instead of to the user's file. The error code turns a failed copy
        // into a message instead of an exception.
        std::filesystem::copy_file(options.save, services->paths().data() / "Save.json",
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return Fail(options, "cannot use the save file " + options.save + ": " + ec.message(), kNotPlayed);
    }

    // The bot is greedy by default, so a recording needs --bot idle spelled out.
    if (!options.record.empty() && (campaign || options.bot != "idle"))
        return Fail(options, "--record takes one --level and --bot idle (the greedy bot's purchases are calls a replay "
                             "does not make)", kUsageError);
    // Captures by reference, which holds because PlayBattles calls it while these locals are
    // alive. The data files are digested only when a recording is asked for.
    const auto startRecording = [&] {
        if (!options.record.empty())
            BattleRecorder::Start(engine::Engine::Current(), options.record, ContentDigest(services->paths().assets()),
                                  global.settings, global.developer, options.recordFrames);
    };
    std::vector<BattlePlayed> played;
    if (int status = PlayBattles(options, first, last, played, startRecording); status != 0) return status;
    int status = 0;
    // A failed report does not stop the ones after it, and the highest status wins: 1 and then 0
    // still gives 1.
    for (const std::string& path : options.reports) status = std::max(status, WriteReport(options, played, path));
    return status;
}

}  // namespace

void AddSimCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    auto options = std::make_shared<SimOptions>();
    CLI::App* cmd = root.add_subcommand("sim", "Play battles headless with a bot, as fast as the machine runs");
    // The option is kept so that --campaign can exclude it; giving both is then a parsing error,
    // and RunSim sees at most one.
    CLI::Option* level = cmd->add_option("--level", options->level, "The level to play");
    cmd->add_option("--seed", options->seed, "Seed of the game's random generator")->capture_default_str();
    cmd->add_option("--save", options->save, "Start from this save file (copied; never written)")
        ->check(CLI::ExistingFile);
    cmd->add_option("--bot", options->bot,
                    "idle: play with what the save holds; greedy: first spend the coins on archers, knights and upgrades")
        ->check(CLI::IsMember({"idle", "greedy"}))
        ->capture_default_str();
    cmd->add_option("--campaign", options->campaign,
                    "Play levels A to B in order on one save, going on after a victory and retrying a defeat "
                    "(at most three tries a level)")
        ->type_name("A-B")
        ->excludes(level);
    cmd->add_option("--days-per-level", options->daysPerLevel,
                    "Move the game's clock this many days forward before each battle (daily rewards fall due)")
        ->check(CLI::Range(0, 3650))
        ->capture_default_str();
    cmd->add_flag("--json", options->json, "One JSON object per battle, one per line");
    cmd->add_option("--record", options->record, "Record the battle into FILE for `fortline replay` (one --level, --bot idle)")
        ->type_name("FILE");
    cmd->add_option("--record-frames", options->recordFrames,
                    "End the record after this many frames (0: when the battle ends), for short test records")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    cmd->add_option("--report", options->reports,
                    "After the battles, write the difficulty curve: FILE.png, a chart of the attempts, stars, "
                    "fortress health left and time per level with the boss levels marked; FILE.csv, the same per "
                    "level for spreadsheets (repeat for both)")
        ->type_name("FILE")
        ->check(CLI::Validator(ReportFileProblem, ""));
    cmd->footer("Each battle reports: level; result (victory, defeat, or error with error, the reason); stars (0 to 3, "
                "as the result screen gives them); coinsGot (coins earned in the battle); fortressHealth and "
                "fortressMaxHealth (hit points left at the end, and at the start); enemiesSent and totalEnemy "
                "(enemies the waves sent, and the level's total); chests (dropped by enemies, collected into a slot, "
                "lost for want of a free slot, opened by the bot before the battle, and the gems those paid); "
                "topArcherLevel (the highest archer level when the battle started); lootDraws (draws the greedy bot made "
                "at the heroes' altar before the battle); gameSeconds (game time the "
                "battle lasted); wallSeconds (the machine's time it took to simulate); boostsUsed and zonesUsed "
                "(the boosts and zone spells the greedy bot used, by kind); heroesCalled (the heroes the greedy bot "
                "called into the battle).\n"
                "Exit status 1 when a battle cannot be played (no such level, a level file the game refuses, missing "
                "game data), with {\"result\": \"error\", \"error\": \"...\"} under --json; 2 for bad arguments.\n");
    // The options are shared with the callback, which outlives this function; global and
    // exitStatus are references, so the caller must keep them alive through parsing.
    cmd->callback([&global, &exitStatus, options] { exitStatus = RunSim(global, *options); });
}

}  // namespace app
