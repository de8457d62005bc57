/*
 * Starts a program in its own session through two forks and reports whether exec worked. The name
 * is resolved to an executable first; a close-on-exec pipe then carries errno back from the
 * grandchild. The caller waits until exec has succeeded or failed, not for the program to end, so
 * success says nothing about how the program fares.
 */
#include "platform/Process.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

std::optional<fs::path> FindExecutable(const std::string& name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string::npos) {
        if (::access(name.c_str(), X_OK) == 0) return fs::path(name);
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");  // NOLINT(concurrency-mt-unsafe): read-only use
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // An end entry counts too: for "a:b" start goes 0, 2, 4, and 4 is past the size of 3, which
    // ends the loop. Empty entries are skipped, not read as the current directory.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            fs::path candidate = fs::path(dir) / name;
            std::error_code ec;
            // X_OK also succeeds for directories that can be entered, hence the file-type test.
            if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return std::nullopt;
}

Status LaunchDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return Error{"nothing to run"};
    std::optional<fs::path> program = FindExecutable(argv[0]);
    if (!program) return Error{fmt::format("cannot run {}: not found", argv[0])};

    // Everything the children need is prepared before fork: after it, only async-signal-safe calls.
    std::string programPath = program->string();
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));  // NOLINT: exec's signature
    args.push_back(nullptr);

    int report[2];  // the grandchild writes errno here when exec fails; closes on a good exec
    if (::pipe2(report, O_CLOEXEC) != 0) return Error{fmt::format("cannot run {}: {}", argv[0], std::strerror(errno))};

    pid_t child = ::fork();
    if (child < 0) {
        // Saved first, because close may overwrite errno.
        int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return Error{fmt::format("cannot run {}: {}", argv[0], std::strerror(error))};
    }
    if (child == 0) {
        // A second fork hands the program to init, so nobody has to wait for it.
        ::close(report[0]);
        ::setsid();
        pid_t grandchild = ::fork();
        // The exit code tells the parent whether the second fork worked. _exit avoids flushing
        // stdio buffers copied from the parent.
        if (grandchild != 0) ::_exit(grandchild < 0 ? 1 : 0);
#ifdef SYS_close_range
        ::syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC */);
#endif
        int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, STDIN_FILENO);
            ::dup2(devnull, STDOUT_FILENO);
        }
        ::execv(programPath.c_str(), args.data());
        int error = errno;
        ssize_t ignored = ::write(report[1], &error, sizeof error);
        (void)ignored;
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int execError = 0;
    ssize_t n;
    // After a good exec this returns 0 bytes, but only once no write end is open; the parent's own
    // copy had to be closed above or the read would block.
    do {
        n = ::read(report[0], &execError, sizeof execError);
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n == static_cast<ssize_t>(sizeof execError))
        return Error{fmt::format("cannot run {}: {}", argv[0], std::strerror(execError))};
    // No errno arrived, so either exec worked or the second fork failed; exit code 1 marks the
    // latter.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Error{fmt::format("cannot run {}", argv[0])};
    return {};
}

}  // namespace platform
