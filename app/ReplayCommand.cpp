/*
 * Plays a recorded battle again without a window and reports through the exit status whether it
 * ended the same way. The subcommand fills a ReplayOptions and its callback passes it to
 * RunReplay, which reads the record, starts isolated services with the record's settings, and
 * compares the game's version and data digest before it builds an engine. PlayReplay then runs the
 * inputs, and its result and hash are held against the recorded ones. Problems that stop a replay
 * go through Fail, as JSON or as plain text.
 */
#include <CLI/CLI.hpp>

#include <chrono>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/AppServices.h"
#include "app/Cli.h"
#include "app/Replay.h"
#include "app/Scenes.h"
#include "content/ui/DeveloperOverlayUi.h"
#include "engine/Engine.h"
#include "game/core/GameServices.h"
#include "platform/Clock.h"

namespace app {
namespace {

struct ReplayOptions {
    std::string file;
    bool json = false;
    std::string framesTo;
    int every = 30;
};

// Exit statuses: 0 the replay ends as recorded; 1 it cannot be played (a bad file, other game
// files); 3 it played to another end.
constexpr int kNotPlayed = 1;
constexpr int kDiffers = 3;

// The return value is the exit status, so a caller can report and leave in one statement. With
// --json the error goes to standard output, where a script already looks for the result object.
int Fail(const ReplayOptions& o, const std::string& message) {
    if (o.json) std::cout << nlohmann::json({{"result", "error"}, {"error", message}}).dump() << std::endl;
    else std::cerr << "fortline replay: " << message << "\n";
    return kNotPlayed;
}

int RunReplay(const GlobalOptions& global, const ReplayOptions& o) {
    auto record = ReadReplay(o.file);
    if (!record) return Fail(o, record.error());
    const ReplayRecord& r = record.value();
    // The record's settings overrides, so that the run reads the values the battle read.
    GlobalOptions replayGlobal = global;
    // Replaces the whole list: overrides given on this command line do not reach the battle, while
    // the other global options stay as they were.
    replayGlobal.settings = r.settings;
    std::string error;
    auto services = AppServices::StartIsolated(replayGlobal, "replay", error);
    if (!services) return Fail(o, error);
    // The assets folder is known from the services, so the digest can be taken only after they
    // have started.
    const std::string digest = ContentDigest(services->paths().assets());
    if (r.version != FORTLINE_VERSION || r.digest != digest)
        return Fail(o, o.file + " was recorded by fortline " + r.version + " on data files " + r.digest +
                           ", but this is fortline " + FORTLINE_VERSION + " on data files " + digest +
                           ": the battle would not play the same; record it again");

    platform::ManualWallClock clock{platform::WallClock::LocalTime(std::chrono::seconds(r.wallClockSeconds))};
    // The game gets a pointer to a local clock set to the recorded wall time, so it has to be
    // taken back before this function returns.
    game::GameServices::SetClock(&clock);
    content::SetDeveloperMode(r.developer);
    ReplayOutcome out;
    {
        // The inner scope destroys the engine before the clock is withdrawn, so code that runs
        // during its teardown still finds the clock.
        engine::Engine engine;
        RegisterScenes();
        out = PlayReplay(engine, r, o.framesTo, o.every);
    }
    game::GameServices::SetClock(nullptr);
    if (!out.error.empty()) return Fail(o, out.error);
    // Both must agree: a replay that also ends in victory but with another hash counts as
    // different and exits with 3.
    const bool same = out.result == r.result && out.hash == r.hash;
    if (o.json) {
        std::cout << nlohmann::json({{"result", out.result},
                                     {"hash", out.hash},
                                     {"frames", out.frames},
                                     {"recordedResult", r.result},
                                     {"recordedHash", r.hash},
                                     {"same", same}})
                         .dump()
                  << std::endl;
    } else {
        std::cout << "replay " << o.file << ": " << out.result << " after " << out.frames << " frames, hash " << out.hash
                  << (same ? " (as recorded)" : " (recorded: " + r.result + ", hash " + r.hash + ")") << "\n";
    }
    return same ? 0 : kDiffers;
}

}  // namespace

void AddReplayCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    // The callback keeps a share of the options, because it runs during parsing, after this
    // function has returned.
    auto o = std::make_shared<ReplayOptions>();
    CLI::App* cmd = root.add_subcommand("replay", "Play a recorded battle again headless and compare its end");
    cmd->add_option("file", o->file, "A record of `fortline play --record` or `fortline sim --record`")
        ->required()
        ->check(CLI::ExistingFile);
    cmd->add_flag("--json", o->json, "One JSON object: result, hash, frames, recordedResult, recordedHash, same");
    cmd->add_option("--frames-to", o->framesTo, "Write every Nth frame as a PNG into this folder")->type_name("FOLDER");
    cmd->add_option("--every", o->every, "With --frames-to: write every this many frames")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    cmd->footer("Prints the battle's result (victory, defeat, or unfinished when the record ends first) and a hash of "
                "its state at the end (units, health, coins, the random generator). Exit status 0 when both are as "
                "recorded, 3 when they differ, 1 when the record cannot be played (a bad file, or another game version "
                "or other data files than it was recorded with), 2 for bad arguments.\n");
    cmd->callback([o, &global, &exitStatus] { exitStatus = RunReplay(global, *o); });
}

}  // namespace app
