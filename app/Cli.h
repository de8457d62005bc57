#pragma once
// The fortline command line: the game and the designers' tools behind one parser.
//
//   fortline [--data-dir DIR] [--set KEY=VALUE ...] [play]      the game (the default)
//   fortline ... sim ...        headless battles with a bot
//   fortline ... levels ...     check a level file
//   fortline ... tables ...     print balance tables
//   fortline ... shot ...       render a scene to a PNG
//   fortline ... loot ...       the loot draws' chances, or simulated draws
//   fortline ... replay FILE    play a recorded battle again headless
//   fortline ... sweep ...      campaigns over seeds and remote variants, on every core
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Result.h"

namespace CLI {
class App;
}

namespace app {

/// Options shared by every subcommand (given before the subcommand's name).
struct GlobalOptions {
    /// Moves every persistent folder (data, config, state, cache) under this folder.
    std::string dataDir;
    /// Settings overrides, "key=value" (see assets/settings.json for the keys).
    std::vector<std::string> settings;
    /// The intent text of the notification that opened the app.
    std::string notificationIntent;
    bool verbose = false;
    /// The developer overlay (F3) in the main scene; never in a normal start.
    bool developer = false;
};

/// A range of level numbers, "A-B" or a single level "A": whole numbers from 1 that fit in an
/// int, the first not above the last. The error says what is wrong, for the option's message.
platform::Result<std::pair<int, int>> ParseLevelRange(std::string_view text);

/// The exit status of a command line the program cannot use (a bad option, a missing or
/// conflicting argument); 1 is for work that was asked for properly but could not be done.
constexpr int kUsageError = 2;

/// Prints "COMMAND: MESSAGE" and a hint to run HELP_COMMAND on the error stream; returns kUsageError.
int UsageError(const std::string& command, const std::string& message, const std::string& helpCommand);

/// For the tools: their output is their report, so the game's log lines reach the console only
/// when -v asks for them (errors always do); the log file keeps them either way.
void QuietUnlessVerbose(const GlobalOptions& global);

/// Parses the arguments and runs the chosen subcommand; returns the process exit status.
int RunCommandLine(int argc, char** argv);

// Each subcommand registers itself on the parser; the callback it sets stores the exit status.
void AddPlayCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus);
void AddSimCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus);
void AddLevelsCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus);
void AddTablesCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus);
void AddShotCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus);
void AddLootCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus);
void AddReplayCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus);
void AddSweepCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus);

}  // namespace app
