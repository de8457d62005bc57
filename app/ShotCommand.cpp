#include <CLI/CLI.hpp>

#include <iostream>

#include "app/Cli.h"

namespace app {

void AddShotCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    CLI::App* cmd = root.add_subcommand("shot", "Render a scene headless to a PNG");
    cmd->callback([&exitStatus] {
        std::cerr << "fortline shot: not available in this build yet\n";
        exitStatus = 2;
    });
}

}  // namespace app
