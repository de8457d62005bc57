// fortline levels check FILE [--json]: reads a level file with the game's own loader and prints
// either every problem (exit status 1) or a summary of each level (exit status 0).
#include <CLI/CLI.hpp>

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "content/units/EnemyKinds.h"
#include "game/levels/LevelFileReader.h"

namespace app {

namespace {

// One level's totals, filled by Summarise and printed by Check as text or JSON. The enemy count is
// wider than the others because it adds up NumberSpawn over all the waves.
struct LevelSummary {
    int level = 0;
    int waves = 0;
    long long enemies = 0;
    int bossWaves = 0;
    double seconds = 0;  // game time to send every enemy of the level
};

/// The spawner waits StartWait, then per wave its Wait and, per enemy, Rate plus a fixed 0.1 s.
LevelSummary Summarise(int levelNumber, const game::GameLevel& level) {
    LevelSummary s;
    s.level = levelNumber;
    s.seconds = static_cast<double>(level.StartWait);
    for (const game::GameLevelWave& w : level.Waves) {
        ++s.waves;
        s.enemies += w.NumberSpawn;
        // A wave counts as a boss wave just when IsBoss is exactly 1; other values add nothing
        // here.
        if (w.IsBoss == 1) ++s.bossWaves;
        // A wave with Wait 2, Rate 0.4 and 10 enemies adds 2 + 10 * (0.4 + 0.1) = 7 seconds. A
        // wave of 0 enemies still adds its Wait.
        s.seconds += static_cast<double>(w.Wait) + w.NumberSpawn * (static_cast<double>(w.Rate) + 0.1);
    }
    // Rounds to whole milliseconds, so the residue of adding binary fractions does not reach the
    // output: 7.00000006 becomes 7.
    s.seconds = std::round(s.seconds * 1000.0) / 1000.0;
    return s;
}

/// Checks beyond the file's own format, each adding the problems it finds.
const std::vector<game::LevelFileCheck>& ExtraChecks() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A further check joins the command by being added to this list.
    static const std::vector<game::LevelFileCheck> checks{content::CheckEnemyIDs};
    return checks;
}

using Json = nlohmann::ordered_json;  // members in the order they are documented

// An empty optional becomes a JSON null, so each error object keeps the same members whether or
// not a level or wave applies.
template <class T>
Json OrNull(const std::optional<T>& v) {
    return v ? Json(*v) : Json();
}

// Only exactly 1 takes the singular, so 0 gives "0 waves".
std::string Count(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Reads the file, adds the findings of the extra checks, then prints either problems or summaries.
// The return value is the exit status: 0 without problems, 1 otherwise.
int Check(const std::string& file, bool asJson, std::ostream& out) {
    game::LevelFileReport report = game::LevelFileReader::ReadFile(file);
    // A copy, so the extra checks can append to the reader's own problems while the report stays
    // as it was read.
    std::vector<game::LevelFileProblem> problems = report.problems;
    std::vector<LevelSummary> summary;
    if (report.ok()) {
        // The extra checks need the parsed data, so they run only once the reader has accepted the
        // file.
        for (const game::LevelFileCheck& check : ExtraChecks()) check(*report.data, file, problems);
        const auto& levels = report.data->GameLevels;
        // Keys are the texts "0", "1" and so on, while shown levels start at 1, so key "0" becomes
        // level 1. Counting up keeps the levels in number order, where text order would put "10"
        // before "2".
        for (size_t k = 0; k < levels.size(); ++k)
            summary.push_back(Summarise(static_cast<int>(k) + 1, levels.at(std::to_string(k))));
    }
    // Decided after the extra checks, so a file that reads well can still fail here.
    const bool ok = problems.empty();

    if (asJson) {
        Json doc = {{"ok", ok}, {"file", file}, {"levels", report.levelsSeen}, {"errors", Json::array()},
                    {"summary", Json::array()}};
        for (const auto& p : problems)
            doc["errors"].push_back(
                {{"level", OrNull(p.level)}, {"wave", OrNull(p.wave)}, {"member", OrNull(p.member)}, {"message", p.message}});
        // The summaries may already be filled when an extra check fails; they are left out then
        // and "summary" stays an empty array.
        if (ok)
            for (const auto& s : summary)
                doc["summary"].push_back({{"level", s.level},
                                          {"waves", s.waves},
                                          {"enemies", s.enemies},
                                          {"bossWaves", s.bossWaves},
                                          {"seconds", s.seconds}});
        // With the replace handler, bytes that are not valid UTF-8, say in the file name, come out
        // as replacement characters; the default handler would throw.
        out << doc.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
        return ok ? 0 : 1;
    }

    if (!ok) {
        for (const auto& p : problems) out << p.Describe() << '\n';
        out << file << ": " << Count(static_cast<long long>(problems.size()), "problem", "problems") << '\n';
        return 1;
    }
    out << file << ": " << Count(static_cast<long long>(summary.size()), "level", "levels") << '\n';
    for (const auto& s : summary)
        out << "level " << s.level << ": " << Count(s.waves, "wave", "waves") << ", "
            << Count(s.enemies, "enemy", "enemies") << ", " << Count(s.bossWaves, "boss wave", "boss waves") << ", "
            << s.seconds << " s\n";
    return 0;
}

}  // namespace

void AddLevelsCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    CLI::App* cmd = root.add_subcommand("levels", "Check a level file");
    cmd->require_subcommand(1);
    CLI::App* check = cmd->add_subcommand("check", "Read a level file with the game's loader and report its problems "
                                                   "or a summary of its levels");
    check->footer(fmt::format("Levels and waves are numbered from 1. Waits and rates are seconds, 0 or more; a wave "
                              "sends 0 to {} enemies (NumberSpawn); no member may be given twice.\n"
                              "--json prints one object: ok (no problem found), file, levels (how many the file "
                              "holds), errors (each with level, wave, member, null where it does not apply, and "
                              "message) and summary (each level's level, waves, enemies, bossWaves and seconds, the "
                              "game time its waves take to send every enemy).\n",
                              game::kMaxNumberSpawn));
    struct Options {
        std::string file;
        bool json = false;
    };
    // Shared with the callback, which runs during parsing, after this function has returned. The
    // global options and exit status are held by reference and must outlive the parse.
    auto options = std::make_shared<Options>();
    check->add_option("FILE", options->file, "The level file (LevelData.json)")->required();
    check->add_flag("--json", options->json, "Print one JSON object instead of text");
    check->callback([options, &global, &exitStatus] {
        QuietUnlessVerbose(global);
        exitStatus = Check(options->file, options->json, std::cout);
    });
}

}  // namespace app
