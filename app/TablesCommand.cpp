#include <CLI/CLI.hpp>

#include <iostream>

#include "app/Cli.h"

namespace app {

void AddTablesCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    CLI::App* cmd = root.add_subcommand("tables", "Print the balance tables");
    cmd->callback([&exitStatus] {
        std::cerr << "fortline tables: not available in this build yet\n";
        exitStatus = 2;
    });
}

}  // namespace app
