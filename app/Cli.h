#pragma once
// The fortline command line: the game and the designers' tools behind one parser.
#include <string>
#include <vector>

namespace app {
/// Parses the arguments and runs the chosen subcommand; returns the process exit status.
int RunCommandLine(int argc, char** argv);
}  // namespace app
