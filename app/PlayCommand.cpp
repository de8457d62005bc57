#include <CLI/CLI.hpp>

#include <iostream>

#include "app/Cli.h"

namespace app {

void AddPlayCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    CLI::App* cmd = root.add_subcommand("play", "Play the game (the default)");
    cmd->callback([&exitStatus] {
        std::cerr << "fortline play: not available in this build yet\n";
        exitStatus = 2;
    });
}

}  // namespace app
