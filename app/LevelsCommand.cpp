#include <CLI/CLI.hpp>

#include <iostream>

#include "app/Cli.h"

namespace app {

void AddLevelsCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    CLI::App* cmd = root.add_subcommand("levels", "Check a level file");
    cmd->callback([&exitStatus] {
        std::cerr << "fortline levels: not available in this build yet\n";
        exitStatus = 2;
    });
}

}  // namespace app
