/*
 * Checks the sweep command end to end by running the built executable as a child process and
 * reading back its exit status, messages, JSON, CSV and pictures. The tests that need a worker to
 * die, hang or lose its parent run the sweep on the main thread while a second thread searches
 * /proc for the sweep's first worker and sends a signal. Bad arguments and the sim reports go
 * through the Fortline helper, which gives the exit status and the error stream separately. The
 * final test stays in this process and feeds single battle lines to the campaign report's parser.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/CampaignReport.h"
#include "app/WorkerPool.h"
#include "support/Fortline.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Fortline;

/// The sweep forks its own executable, so these tests run the built fortline, not this program.
const std::string kFortline = FORTLINE_BINARY_DIR "/app/fortline";

// Puts the executable's path before the arguments and runs a list of one job, so front() is that
// job's outcome. An empty `failure` means the run succeeded; otherwise it holds the exit status
// followed by the program's message.
app::WorkerOutcome RunFortline(std::vector<std::string> args) {
    args.insert(args.begin(), kFortline);
    return app::RunWorkers({{args, {}}}, {}).front();
}

class SweepCommandTest : public ::testing::Test {
protected:
    // The final 1 overwrites a value already in the environment, so the tests use the source
    // tree's assets whatever the caller's shell had set.
    void SetUp() override { setenv("FORTLINE_ASSETS_DIR", FORTLINE_SOURCE_DIR "/assets", 1); }
    testing_support::TempDir files;
};

/// The processes whose parent is `parent` (from /proc).
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // Process folders in /proc have names made of digits alone. Skipping the rest also
        // guarantees that std::stoi below gets a number.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // A process can end between the listing and this read; it is then left out.
        if (!std::getline(stat, line)) continue;
        // "pid (command) state ppid ...": the command may hold spaces, so read after the last ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        // The state letter has to be read first to reach the parent's id: from "12 (a b) S 7" the
        // stream holds " S 7", which gives state S and ppid 7.
        char state = 0;
        pid_t ppid = 0;
        if (rest >> state >> ppid && ppid == parent) children.push_back(std::stoi(name));
    }
    return children;
}

/// Runs the sweep and, once it has started its first campaign worker, hands both to `act`.
template <typename Act>
app::WorkerOutcome SweepActingOnItsFirstWorker(std::vector<std::string> args, Act act) {
    // Shared by both threads: it stops the search when the sweep ends without a worker having been
    // seen.
    std::atomic<bool> over = false;
    // The search needs its own thread because RunFortline blocks until the sweep has ended.
    std::thread actor([&] {
        while (!over) {
            // The sweep is a child of this test process and the workers are children of the sweep,
            // so two steps down the process tree find a worker.
            for (pid_t sweep : ChildrenOf(getpid()))
                for (pid_t worker : ChildrenOf(sweep)) {
                    act(sweep, worker);
                    // Leaving here means `act` runs at most once, on the first worker found.
                    return;
                }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    app::WorkerOutcome outcome = RunFortline(std::move(args));
    // This must come before the join: if no worker was ever found, the thread would otherwise loop
    // for good and join would never return.
    over = true;
    // The thread uses `over` and `act` by reference, so it has to finish before they go out of
    // scope. After the join the caller can also read what `act` wrote without a race.
    actor.join();
    return outcome;
}

app::WorkerOutcome SweepSignallingItsFirstWorker(std::vector<std::string> args, int signal) {
    return SweepActingOnItsFirstWorker(std::move(args), [signal](pid_t, pid_t worker) { kill(worker, signal); });
}

// Compares one worker with eight on the same two seeds. The output must match byte for byte, so
// the order in which workers finish may not show in it.
TEST_F(SweepCommandTest, TheNumbersAreTheSameWhateverTheNumberOfWorkers) {
    auto sweep = [&](const char* jobs) {
        return RunFortline({"sweep", "--campaign", "1-1", "--seeds", "1-2", "--jobs", jobs, "--json"});
    };
    const app::WorkerOutcome one = sweep("1"), eight = sweep("8");
    ASSERT_EQ(one.failure, "") << one.out;
    ASSERT_EQ(eight.failure, "") << eight.out;
    EXPECT_EQ(one.out, eight.out);

    const nlohmann::json result = nlohmann::json::parse(one.out);
    EXPECT_EQ(result["campaign"], "1-1");
    EXPECT_EQ(result["seeds"], "1-2");
    EXPECT_EQ(result["failures"], nlohmann::json::array());
    // An ASSERT, since the lines below index into the array and need the element to exist.
    ASSERT_EQ(result["variants"].size(), 1u);
    const auto& variant = result["variants"][0];
    EXPECT_EQ(variant["name"], "defaults");
    EXPECT_EQ(variant["remote"], nullptr);
    // One campaign is played per seed, so seeds 1-2 give 2.
    EXPECT_EQ(variant["campaigns"], 2);
    ASSERT_EQ(variant["levels"].size(), 1u);
    const auto& level = variant["levels"][0];
    EXPECT_EQ(level["level"], 1);
    EXPECT_EQ(level["campaigns"], 2);
    for (const char* key : {"firstTryWinRate", "stars", "fortressHealthPercent", "gameSeconds"})
        EXPECT_TRUE(level[key].is_number()) << key;
    EXPECT_GE(level["attempts"]["max"].get<int>(), 1);
    EXPECT_TRUE(variant["levelsNeverWon"].is_array());
    EXPECT_TRUE(variant["meanStars"].is_number());
}

// Two remote files, one seed and one level make two data rows under the header. A variant is named
// after its file, without the folder.
TEST_F(SweepCommandTest, EachRemoteFileIsAVariantAndTheCsvHoldsOneRowPerVariantAndLevel) {
    // An empty object overrides no values, so this variant plays with the defaults and serves as
    // the baseline for the weaker archers.
    const std::string defaults = files.Write("defaults.json", "{}").string();
    const std::string weak = files.Write("weak-archers.json", R"({"archer_base_damage": 2})").string();
    const fs::path csv = files / "sweep.csv";
    const app::WorkerOutcome o = RunFortline({"sweep", "--campaign", "1-1", "--seeds", "1-1", "--remote", defaults,
                                              "--remote", weak, "--jobs", "2", "--csv", csv.string()});
    ASSERT_EQ(o.failure, "") << o.out;
    std::ifstream in(csv);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        // A plain split at commas, which is enough while no cell holds a quoted comma.
        for (std::string cell; std::getline(fields, cell, ',');) cells.push_back(cell);
        rows.push_back(cells);
    }
    ASSERT_EQ(rows.size(), 3u);
    // The positions matter below: column 0 is the variant, 3 the campaigns and 9 the game seconds.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"variant", "level", "boss", "campaigns", "attempts_mean",
                                                 "attempts_max", "first_try_win_rate", "stars_mean",
                                                 "fortress_health_percent", "game_seconds"}));
    for (size_t row : {1u, 2u}) {
        ASSERT_EQ(rows[row].size(), rows[0].size());
        EXPECT_EQ(rows[row][0], row == 1 ? "defaults.json" : "weak-archers.json");
        EXPECT_EQ(rows[row][1], "1");
        EXPECT_EQ(rows[row][3], "1");
    }
    // Weaker archers take longer over the level, or the values did not reach the game.
    EXPECT_NE(rows[1][9], rows[2][9]);
    // The text report and its summary lines go to the output as well.
    EXPECT_NE(o.out.find("weak-archers.json: 1 of 1 campaigns; levels never won: "), std::string::npos) << o.out;
}

// With a single job the seeds run one after the other, so the first worker found is the one for
// seed 1. Its death makes the sweep exit with status 1, but the JSON still arrives with the result
// of seed 2.
TEST_F(SweepCommandTest, AKilledWorkerIsReportedAndTheOthersStand) {
    const app::WorkerOutcome o = SweepSignallingItsFirstWorker(
        {"sweep", "--campaign", "1-1", "--seeds", "1-2", "--jobs", "1", "--json"}, SIGKILL);
    EXPECT_EQ(o.failure, "exit status 1: fortline sweep: seed 1, variant defaults: killed by signal 9 (Killed)");
    const nlohmann::json result = nlohmann::json::parse(o.out);
    ASSERT_EQ(result["failures"].size(), 1u);
    EXPECT_EQ(result["failures"][0]["seed"], 1);
    // Two seeds less the killed one leave 1 campaign, in the variant and in its level alike.
    EXPECT_EQ(result["variants"][0]["campaigns"], 1);
    EXPECT_EQ(result["variants"][0]["levels"][0]["campaigns"], 1);
}

// SIGSTOP freezes the worker without ending it, so it can neither finish nor report and the 1 s
// limit has to act. SIGKILL ends a stopped process too, whereas a SIGTERM would stay pending until
// it was continued.
TEST_F(SweepCommandTest, AHangingWorkerIsKilledAtTheTimeLimitAndReported) {
    const app::WorkerOutcome o = SweepSignallingItsFirstWorker(
        {"sweep", "--campaign", "1-1", "--seeds", "1-1", "--time-limit", "1", "--json"}, SIGSTOP);
    const nlohmann::json result = nlohmann::json::parse(o.out);
    ASSERT_EQ(result["failures"].size(), 1u);
    EXPECT_EQ(result["failures"][0]["reason"], "no result within 1 s, killed");
    // The one seed was lost, yet the variant is still listed, with a count of 0.
    EXPECT_EQ(result["variants"][0]["campaigns"], 0);
}

// Signals the sweep itself, not a worker, and then looks for anything left behind: a live process
// or a folder in the temporary directory.
TEST_F(SweepCommandTest, AStoppedSweepKillsItsWorkersAndRemovesTheirFolders) {
    const std::string temporary = files.str();
    const char* previous = std::getenv("TMPDIR");
    // Copied because the setenv below may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    // Temporary folders then land in this test's own directory, where the emptiness check at the
    // end can find leftovers.
    setenv("TMPDIR", temporary.c_str(), 1);
    pid_t worker = 0;
    const app::WorkerOutcome o = SweepActingOnItsFirstWorker(
        {"sweep", "--campaign", "1-1", "--seeds", "1-3", "--jobs", "2"}, [&](pid_t sweep, pid_t first) {
            worker = first;
            kill(sweep, SIGTERM);
        });
    // Restored before the checks, since a failing ASSERT returns from the test and would leave
    // later tests with a deleted folder. A variable that was not set before is removed, not set to
    // empty.
    if (previous) setenv("TMPDIR", saved.c_str(), 1);
    else unsetenv("TMPDIR");
    // 143 is 128 + 15, the usual shell status for a process ended by SIGTERM.
    EXPECT_EQ(o.failure, "exit status 143: fortline sweep: stopped by signal 15; no results");
    EXPECT_EQ(o.out, "");
    // 0 means that no worker was ever seen. The next check needs this one first, because kill(0,
    // 0) addresses the test's own process group and would succeed.
    ASSERT_NE(worker, 0);
    // Signal 0 delivers nothing and just tests whether the process exists; -1 is the answer for
    // one that is gone.
    EXPECT_EQ(kill(worker, 0), -1) << "the worker outlived its sweep";
    EXPECT_TRUE(fs::is_empty(files.path())) << "a data folder outlived its sweep";
}

TEST_F(SweepCommandTest, BadArgumentsAreClearErrors) {
    const std::string notJson = files.Write("not.json", "{archer").string();
    const std::string list = files.Write("list.json", "[1, 2]").string();
    struct Case {
        std::vector<std::string> args;
        std::string message;  // found on the error stream
    };
    // Each row holds one mistake and is otherwise complete, so the message found belongs to that
    // mistake. The text is matched as a part of the error stream, and some rows ask for no more
    // than the option's name.
    const std::vector<Case> cases = {
        {{"--seeds", "1-2"}, "--campaign is required"},
        {{"--campaign", "1-2"}, "--seeds is required"},
        {{"--campaign", "5-2", "--seeds", "1-2"}, "--campaign \"5-2\": the first level is above the last"},
        {{"--campaign", "1-2", "--seeds", "x"}, "--seeds \"x\": expected A-B or A"},
        {{"--campaign", "1-2", "--seeds", "1-2", "--jobs", "0"}, "--jobs"},
        {{"--campaign", "1-2", "--seeds", "1-2", "--remote", (files / "missing.json").string()}, "missing.json"},
        {{"--campaign", "1-2", "--seeds", "1-2", "--remote", notJson}, "not.json is not JSON"},
        {{"--campaign", "1-2", "--seeds", "1-2", "--remote", list}, "list.json is not a JSON object"},
        {{"--campaign", "1-2", "--seeds", "1-2", "--set", "noSuchSetting=1"}, "--set: "},
        {{"--campaign", "1-2", "--seeds", "1-2", "--report", "curve.txt"}, "the report is a .png picture"},
        {{"--campaign", "1-2", "--seeds", "1-2", "--json", "--csv", "x.csv"}, "excludes"},
        {{"--campaign", "1-2", "--seeds", "1-2", "--bot", "lazy"}, "--bot"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"sweep"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(testing::PrintToString(args));
        const testing_support::FortlineRun o = Fortline(args);
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
}

TEST_F(SweepCommandTest, SimReportsItsLevelsAsCsvAndAsAPicture) {
    testing_support::TempDir data;
    const fs::path csv = files / "curve.csv", png = files / "curve.png";
    // --report is given twice, and the file's extension picks the format of each report.
    ASSERT_EQ(Fortline({"--data-dir", data.str(), "sim", "--level", "1", "--report", csv.string(), "--report",
                        png.string()})
                  .status,
              0);
    std::ifstream in(csv);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "level,boss,attempts,won,won_first_try,stars,fortress_health_percent,game_seconds,heroes_called");
    // Level 1, no boss, one attempt, won, won at the first try. Searching with rfind from position
    // 0 matches at the start of the row and nowhere else.
    EXPECT_EQ(rows[1].rfind("1,0,1,1,1,", 0), 0u) << rows[1];

    std::ifstream picture(png, std::ios::binary);
    // Starts as eight zero bytes, so a missing or short file fails the comparison instead of
    // reading past the end.
    std::string signature(8, '\0');
    picture.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");

    const testing_support::FortlineRun pdf = Fortline({"--data-dir", data.str(), "sim", "--level", "1", "--report", "curve.pdf"});
    EXPECT_EQ(pdf.status, 2);
    EXPECT_NE(pdf.err.find("the report is a .png picture or a .csv table"), std::string::npos) << pdf.err;
}

TEST(CampaignReport, ABattleLineGivesTheHealthLeftAsAShareFromNoneToAll) {
    // Builds one battle line with a maximum health of 200, so 50 left gives 50 / 200 = 0.25. The
    // doubled braces are how fmt writes a literal brace.
    const auto line = [](const char* result, double health) {
        return fmt::format(R"({{"result":"{}","level":3,"stars":1,"fortressHealth":{},"fortressMaxHealth":200,)"
                           R"("gameSeconds":40}})",
                           result, health);
    };
    EXPECT_DOUBLE_EQ(app::PlayedFromJson(line("victory", 50))->healthLeft, 0.25);
    // A lost fortress's hit points fall below zero.
    EXPECT_DOUBLE_EQ(app::PlayedFromJson(line("defeat", -35))->healthLeft, 0);
    // A result that is neither a victory nor a defeat gives no value, just as a line that cannot
    // be parsed does.
    EXPECT_FALSE(app::PlayedFromJson(line("quit", 50)).has_value());
    EXPECT_FALSE(app::PlayedFromJson("not json").has_value());
}

}  // namespace
