#pragma once
// Runs programs side by side, at most N at a time, each from its own argument vector (no shell
// reads them: file names and values from the command line stay single arguments), keeping each
// one's standard output. A program that runs over its time limit is killed; one that dies or
// fails is reported by why; neither stops the others.
#include <functional>
#include <string>
#include <vector>

namespace app {

struct WorkerRun {
    /// argv[0] is the program to execute (a path, not looked up on PATH).
    std::vector<std::string> argv;
    /// Runs in the parent once the program has ended (to remove a data folder of its own).
    std::function<void()> after;
};

struct WorkerOutcome {
    std::string out;
    /// Empty when the program exited with status 0; else what happened ("killed by signal 9
    /// (Killed)", "exit status 1: <its last error line>", "no result within 60 s, killed").
    std::string failure;
};

struct WorkerPoolOptions {
    int parallel = 1;
    /// Seconds one program may run; 0 for no limit.
    double timeLimitSeconds = 0;
    /// Called after each program ends, with the count ended and the total.
    std::function<void(size_t done, size_t total)> progress;
    /// Asked between reads: when it says yes, the running programs are killed, none more starts,
    /// and every outcome not yet known says "stopped".
    std::function<bool()> stopRequested;
};

/// The outcomes in the order of `runs`, whatever order the programs finished in.
std::vector<WorkerOutcome> RunWorkers(const std::vector<WorkerRun>& runs, const WorkerPoolOptions& options);

}  // namespace app
