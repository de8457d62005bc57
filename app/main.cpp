/*
 * Hands the command line to app::RunCommandLine and returns its result as the exit code.
 */
#include "app/Cli.h"

int main(int argc, char** argv) { return app::RunCommandLine(argc, argv); }
