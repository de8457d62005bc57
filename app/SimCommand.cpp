#include <CLI/CLI.hpp>

#include <iostream>

#include "app/Cli.h"

namespace app {

void AddSimCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    CLI::App* cmd = root.add_subcommand("sim", "Play battles headless with a bot");
    cmd->callback([&exitStatus] {
        std::cerr << "fortline sim: not available in this build yet\n";
        exitStatus = 2;
    });
}

}  // namespace app
