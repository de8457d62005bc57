#include "app/Cli.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/Log.h"

namespace app {

int RunCommandLine(int argc, char** argv) {
    CLI::App root{"fortline: a side-view defence game, and the tools of its level and balance designers"};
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

    int exitStatus = 0;
    AddPlayCommand(root, global, exitStatus);
    AddSimCommand(root, global, exitStatus);
    AddLevelsCommand(root, global, exitStatus);
    AddTablesCommand(root, global, exitStatus);
    AddShotCommand(root, global, exitStatus);

    try {
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return root.exit(e);
    }
    if (root.get_subcommands().empty()) {
        // No subcommand: play, as if "play" had been given.
        CLI::App* play = root.get_subcommand("play");
        try {
            play->parse(std::vector<std::string>{});
        } catch (const CLI::ParseError& e) {
            return play->exit(e);
        }
    }
    return exitStatus;
}

}  // namespace app
