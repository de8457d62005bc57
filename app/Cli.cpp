#include "app/Cli.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>
#include <optional>

#include "engine/Log.h"

namespace app {

namespace {

/// Decimal digits only: no sign, no space, nothing that wraps round.
std::optional<int> ParseLevelNumber(std::string_view text) {
    int n = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, n);
    if (error != std::errc() || stop != end || n < 1) return std::nullopt;
    return n;
}

/// The command the user was giving when parsing stopped: the deepest subcommand named so far.
std::string CommandPath(const CLI::App& root) {
    std::string path = root.get_name();
    for (const CLI::App* app = &root; !app->get_subcommands().empty();) {
        app = app->get_subcommands().front();
        path += " " + app->get_name();
    }
    return path;
}

/// Help and version print and succeed; any other parse error is a usage error.
int ExitForParseError(CLI::App& root, const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) return root.exit(e);
    const std::string command = CommandPath(root);
    return UsageError(command, e.what(), command + " --help");
}

}  // namespace

int UsageError(const std::string& command, const std::string& message, const std::string& helpCommand) {
    std::cerr << command << ": " << message << "\n"
              << "Run '" << helpCommand << "' for the options.\n";
    return kUsageError;
}

void QuietUnlessVerbose(const GlobalOptions& global) {
    engine::Log::SetConsoleLevel(global.verbose ? engine::LogLevel::Debug : engine::LogLevel::Error);
}

platform::Result<std::pair<int, int>> ParseLevelRange(std::string_view text) {
    const size_t dash = text.find('-');
    std::optional<int> first = ParseLevelNumber(text.substr(0, dash));
    std::optional<int> last = dash == std::string_view::npos ? first : ParseLevelNumber(text.substr(dash + 1));
    if (!first || !last)
        return platform::Error{"expected A-B or A, with whole numbers from 1 to " +
                               std::to_string(std::numeric_limits<int>::max())};
    if (*last < *first) return platform::Error{"the first level is above the last"};
    return std::pair{*first, *last};
}

int RunCommandLine(int argc, char** argv) {
    // Named here, not from argv[0], so the usage shows "fortline" and not the build folder's path.
    CLI::App root{"fortline: a side-view defence game, and the tools of its level and balance designers", "fortline"};
    root.set_version_flag("--version", std::string("fortline ") + FORTLINE_VERSION);
    root.require_subcommand(0, 1);
    root.fallthrough();

    GlobalOptions global;
    // An empty DIR would read as "not given" and put the run on the user's own folders.
    root.add_option("--data-dir", global.dataDir,
                    "Keep progress, preferences, logs and downloads under DIR instead of the user's folders")
        ->type_name("DIR")
        ->check(CLI::Validator(
            [](const std::string& dir) { return dir.empty() ? std::string("must name a folder, not be empty") : ""; },
            ""));
    root.add_option("--set", global.settings, "Override a setting, KEY=VALUE (repeatable)")->type_name("KEY=VALUE");
    root.add_option("--notification-intent", global.notificationIntent,
                    "Start as if opened from a notification carrying this intent");
    root.add_flag("-v,--verbose", global.verbose, "Print every log line on the console");
    root.add_flag("--developer", global.developer,
                  "Build the developer overlay into the main scene (F3 shows it): cheats and the frame rate");

    int exitStatus = 0;
    AddPlayCommand(root, global, exitStatus);
    AddSimCommand(root, global, exitStatus);
    AddLevelsCommand(root, global, exitStatus);
    AddTablesCommand(root, global, exitStatus);
    AddShotCommand(root, global, exitStatus);
    AddLootCommand(root, global, exitStatus);
    AddReplayCommand(root, global, exitStatus);
    AddSweepCommand(root, global, exitStatus);

    try {
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return ExitForParseError(root, e);
    }
    if (root.get_subcommands().empty()) {
        // No subcommand: play, as if "play" had been given.
        CLI::App* play = root.get_subcommand("play");
        try {
            play->parse(std::vector<std::string>{});
        } catch (const CLI::ParseError& e) {
            return ExitForParseError(root, e);
        }
    }
    return exitStatus;
}

}  // namespace app
