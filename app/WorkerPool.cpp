/*
 * Runs a list of programs as child processes and collects what each one printed and how it ended.
 * RunWorkers is a single-threaded loop: it fills the free places through Start, polls the pipes,
 * lets Drain read them, kills programs over the limit and reaps those that ended. A run's index
 * travels with its process, so results land in the order of the input. The loop ends when as many
 * runs are done as were given, so each run must be counted once, including one that never started.
 */
#include "app/WorkerPool.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

/// Keeps the end of a program's error output: its last line says why it failed.
constexpr size_t kErrorTail = 4096;

// One started program. A descriptor of -1 means that the stream has ended and is closed; both must
// be -1 before the process is reaped.
struct Running {
    size_t index = 0;
    pid_t pid = -1;
    int outFd = -1, errFd = -1;
    std::string out, err;
    Clock::time_point started;
    bool timedOut = false;
};

/// Starts the program with its output and error streams on pipes; -1 pid when it cannot start.
Running Start(const WorkerRun& run, size_t index) {
    Running r;
    r.index = index;
    r.started = Clock::now();
    int out[2], err[2];
    // Close-on-exec keeps these pipe ends out of programs started later. One that inherited a
    // write end would hold the stream open after its owner had ended. The copies made by dup2 do
    // not carry the flag, so the child keeps its output streams.
    if (pipe2(out, O_CLOEXEC) != 0) return r;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]), close(out[1]);
        return r;
    }
    // Built before the fork: the child may only call async-signal-safe functions.
    std::vector<char*> argv;
    for (const std::string& a : run.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        execv(argv[0], argv.data());
        const char message[] = "cannot execute the worker program\n";
        (void)!write(STDERR_FILENO, message, sizeof message - 1);
        // Leaves without running the parent's exit handlers or flushing its copied buffers.
        _exit(127);
    }
    // The parent must give up its write ends, or reading would never reach the end of the stream.
    close(out[1]), close(err[1]);
    if (pid < 0) {
        close(out[0]), close(err[0]);
        return r;
    }
    // Read as data comes, never waiting on one program while another has written.
    fcntl(out[0], F_SETFL, O_NONBLOCK);
    fcntl(err[0], F_SETFL, O_NONBLOCK);
    r.pid = pid, r.outFd = out[0], r.errFd = err[0];
    return r;
}

/// Reads what is there; closes the stream at its end.
void Drain(int& fd, std::string& into, size_t keepLast) {
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<size_t>(n));
        // With a keepLast of 0 everything is kept. With 4096, the text may grow to 8192 bytes
        // before it is cut back to its last 4096, so not every read moves the text.
        if (keepLast && into.size() > 2 * keepLast) into.erase(0, into.size() - keepLast);
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        close(fd);
        fd = -1;
    }
}

std::string LastLine(const std::string& text) {
    // Trailing blanks and line ends are skipped first: "start\nbad file\n" gives "bad file".
    size_t end = text.find_last_not_of("\n\r ");
    if (end == std::string::npos) return "";
    const size_t newline = text.find_last_of('\n', end);
    const size_t start = newline == std::string::npos ? 0 : newline + 1;
    return text.substr(start, end + 1 - start);
}

std::string Failure(const Running& r, int status, double limit) {
    // Tested first, because the kill at the limit would otherwise be reported as signal 9.
    if (r.timedOut) return fmt::format("no result within {:g} s, killed", limit);
    if (WIFSIGNALED(status))
        return fmt::format("killed by signal {} ({})", WTERMSIG(status), strsignal(WTERMSIG(status)));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        const std::string why = LastLine(r.err);
        return fmt::format("exit status {}{}", WEXITSTATUS(status), why.empty() ? "" : ": " + why);
    }
    return "";
}

}  // namespace

std::vector<WorkerOutcome> RunWorkers(const std::vector<WorkerRun>& runs, const WorkerPoolOptions& options) {
    std::vector<WorkerOutcome> outcomes(runs.size());
    std::vector<Running> running;
    size_t next = 0, done = 0;
    const int parallel = std::max(1, options.parallel);
    auto finish = [&](size_t index) {
        if (runs[index].after) runs[index].after();
        ++done;
        if (options.progress) options.progress(done, runs.size());
    };
    while (done < runs.size()) {
        if (options.stopRequested && options.stopRequested()) {
            for (Running& r : running) {
                kill(r.pid, SIGKILL);
                for (int fd : {r.outFd, r.errFd})
                    if (fd >= 0) close(fd);
                // Waits for the killed child so that it does not remain as a zombie.
                waitpid(r.pid, nullptr, 0);
                outcomes[r.index].failure = "stopped";
                finish(r.index);
            }
            for (; next < runs.size(); ++next) outcomes[next].failure = "stopped";
            return outcomes;
        }
        while (next < runs.size() && static_cast<int>(running.size()) < parallel) {
            Running r = Start(runs[next], next);
            if (r.pid < 0) {
                outcomes[next].failure = fmt::format("cannot start: {}", std::strerror(errno));
                // A failed start counts as done and takes no place, so the next run is tried at
                // once.
                finish(next++);
                continue;
            }
            running.push_back(std::move(r));
            ++next;
        }
        std::vector<pollfd> fds;
        for (const Running& r : running)
            for (int fd : {r.outFd, r.errFd})
                if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        // A short wait even with nothing to read: ended programs are reaped and limits checked.
        poll(fds.data(), fds.size(), 100);
        for (Running& r : running) {
            if (r.outFd >= 0) Drain(r.outFd, r.out, 0);
            if (r.errFd >= 0) Drain(r.errFd, r.err, kErrorTail);
            const double seconds = std::chrono::duration<double>(Clock::now() - r.started).count();
            // The flag makes sure the kill is sent once. The program stays in the list until its
            // streams end and it is reaped below.
            if (options.timeLimitSeconds > 0 && seconds > options.timeLimitSeconds && !r.timedOut) {
                kill(r.pid, SIGKILL);
                r.timedOut = true;
            }
        }
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            // Reaped only once both streams ended, so nothing it wrote is lost.
            if (it->outFd >= 0 || it->errFd >= 0 || waitpid(it->pid, &status, WNOHANG) != it->pid) {
                ++it;
                continue;
            }
            // The output is moved out, but the index is still needed by finish, so the entry is
            // erased last.
            outcomes[it->index] = {std::move(it->out), Failure(*it, status, options.timeLimitSeconds)};
            finish(it->index);
            it = running.erase(it);
        }
    }
    return outcomes;
}

}  // namespace app
