// fortline sweep: the same campaign over many seeds and remote-value variants, one simulator
// process per (seed, variant) on every core, summed up per variant and level.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unistd.h>

#include "app/CampaignReport.h"
#include "app/Cli.h"
#include "app/WorkerPool.h"
#include "game/flow/LevelStrip.h"
#include "platform/Settings.h"

namespace app {

using game::levelstrip::IsBossLevel;

namespace {

namespace fs = std::filesystem;

// Runs the same range of levels for many seeds and variants, each pairing in a worker process of
// its own, and condenses the results per variant and level. AddSweepCommand binds the command line
// to one options object, and RunSweep checks those options before it creates a folder or a
// process. RunSweep then builds two parallel vectors, campaigns and worker runs, and their shared
// index later matches an outcome to its seed and variant. ReadCampaign admits complete outputs
// only, so Summarise can index levels without checks. Text, JSON, CSV and chart all read the same
// summary, and a failed campaign lowers the counts without stopping the rest.
struct SweepOptions {
    std::string campaign;
    std::string seeds;
    std::vector<std::string> remotes;
    std::vector<std::string> settings;
    std::string bot = "greedy";
    int daysPerLevel = 0;
    // hardware_concurrency may return 0 when the number of cores is unknown; the max turns that
    // into one worker.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double timeLimitSeconds = 1800;
    bool json = false;
    std::string csv;
    std::string report;
};

// A variant is identified by its position in the vector Variants returns, not by its name:
// Campaign::variant, the folder names and the statistics all use that index.
struct Variant {
    std::string name;
    /// The remote values' file, absolute; empty for the defaults.
    std::string remote;
};

/// One campaign of the sweep and, once played, its levels or why it failed.
struct Campaign {
    // Index into the vector of variants, and so into the vector of their statistics as well.
    size_t variant = 0;
    int seed = 0;
    // Once the campaign is accepted this holds one entry per level of the range, with level L at
    // index L - first. After a failure it may be partial and must not be indexed.
    std::vector<LevelOutcome> levels;
    // Empty means the levels can be used; Summarise leaves out a campaign with any text here.
    std::string failure;
};

// While Summarise walks the campaigns, the mean and rate fields hold running sums; they become
// means only after its division. With campaigns at 0 the other figures stay zero and mean nothing,
// so a consumer has to look at campaigns first.
struct LevelStats {
    int level = 0;
    int campaigns = 0;
    double attemptsMean = 0;
    int attemptsMax = 0;
    // A fraction from 0 to 1, like healthLeftMean in its scale; the text, CSV and chart multiply
    // by 100 where they show a percentage.
    double firstTryWinRate = 0;
    double starsMean = 0;
    double healthLeftMean = 0;
    double gameSecondsMean = 0;
    bool everWon = false;
};

// Levels has an entry for each level of the range, even one no campaign finished, while neverWon
// lists a level only if at least one campaign was counted for it.
struct VariantStats {
    int campaigns = 0;
    std::vector<LevelStats> levels;
    std::vector<int> neverWon;
    double meanStars = 0;
};

/// Names the variants by their files' names, the path when two names are alike.
std::vector<Variant> Variants(const std::vector<std::string>& remotes) {
    // Without files there is still one variant, so the loops over variants need no special case;
    // its empty remote makes WorkerArgs leave out the remote setting.
    if (remotes.empty()) return {{"defaults", ""}};
    std::vector<Variant> variants;
    for (const std::string& file : remotes) {
        const std::string name = fs::path(file).filename().string();
        // The count includes the file itself, hence more than 1. For a/x.json, b/x.json and
        // c/y.json the names become a/x.json, b/x.json and y.json.
        const bool shared = std::count_if(remotes.begin(), remotes.end(), [&](const std::string& other) {
                                return fs::path(other).filename() == name;
                            }) > 1;
        // The path is resolved against the current folder here, so the worker's argument doesn't
        // depend on where it is read. lexically_normal works on the text alone: /w/./a/../b.json
        // becomes /w/b.json.
        variants.push_back({shared ? file : name, fs::absolute(file).lexically_normal().string()});
    }
    return variants;
}

/// Why the remote file cannot be a variant, or "" when it is a JSON object of values.
std::string RemoteFileProblem(const std::string& file) {
    std::ifstream in(file);
    if (!in) return "cannot be read";
    // The false turns exceptions off: a syntax error gives a discarded value, which must be tested
    // before is_object to report the right reason.
    const nlohmann::json values = nlohmann::json::parse(in, nullptr, false);
    if (values.is_discarded()) return "is not JSON";
    if (!values.is_object()) return "is not a JSON object of keys and values";
    return "";
}

// Rounds to whole seconds before splitting, so a carry reaches the minutes: 59.6 gives 1:00, not
// 0:60. 125 gives 2:05, and 3725 gives 1:02:05 through 3725 / 60 % 60 = 2 minutes and 5 seconds.
std::string Duration(double seconds) {
    const int s = static_cast<int>(std::lround(seconds));
    return s >= 3600 ? fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60) : fmt::format("{}:{:02}", s / 60, s % 60);
}

/// "done/total, elapsed, estimate" on the error stream, rewritten in place on a terminal.
class ProgressLine {
public:
    void operator()(size_t done, size_t total) {
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
        // Projects the average pace so far, which already includes the effect of parallel workers:
        // 3 of 12 done in 30 s is 10 s each, so 9 more take about 90 s. It divides by done, so the
        // first call must come after a campaign has ended.
        const double left = elapsed / static_cast<double>(done) * static_cast<double>(total - done);
        // On a terminal the line starts with a carriage return and gets its line break only at the
        // last campaign. Redirected to a file, each call writes a whole line instead.
        std::cerr << fmt::format("{}fortline sweep: {}/{} campaigns, {} elapsed, about {} left", _terminal ? "\r" : "",
                                 done, total, Duration(elapsed), Duration(left))
                  << (_terminal && done < total ? "" : "\n") << std::flush;
    }

private:
    // The clock starts when the object is constructed, so it should be made just before the
    // workers start.
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    bool _terminal = isatty(STDERR_FILENO) != 0;
};

/// The argument vector of one campaign's worker: this executable running sim on its own folder.
std::vector<std::string> WorkerArgs(const SweepOptions& o, const GlobalOptions& global, const Variant& variant,
                                    int seed, int first, int last, const fs::path& dataDir) {
    // /proc/self/exe is the kernel's link to the running program, so no search through PATH is
    // needed. The data folder differs per campaign, which keeps the save records of parallel
    // workers apart.
    std::vector<std::string> argv = {"/proc/self/exe", "--data-dir", dataDir.string()};
    // The sweep's own settings follow the global ones, the same order in which RunSweep checks
    // them.
    for (const auto* list : {&global.settings, &o.settings})
        for (const std::string& assignment : *list) argv.insert(argv.end(), {"--set", assignment});
    if (!variant.remote.empty()) argv.insert(argv.end(), {"--set", "remoteConfigUrl=" + variant.remote});
    // Global options come before the subcommand's name and sim's own options after it. The --json
    // flag is what makes the output readable line by line in ReadCampaign.
    argv.insert(argv.end(), {"sim", "--campaign", fmt::format("{}-{}", first, last), "--seed", std::to_string(seed),
                             "--bot", o.bot, "--days-per-level", std::to_string(o.daysPerLevel), "--json"});
    return argv;
}

/// The levels of a worker's output, or why they cannot be used.
std::string ReadCampaign(const WorkerOutcome& outcome, int first, int last, Campaign& campaign) {
    // A failure of the process itself takes precedence, and its output is then not parsed.
    if (!outcome.failure.empty()) return outcome.failure;
    std::vector<BattlePlayed> battles;
    std::istringstream lines(outcome.out);
    // Lines that don't parse as a played battle are skipped here; the count of levels below
    // catches a battle missing because of that.
    for (std::string line; std::getline(lines, line);)
        if (auto played = PlayedFromJson(line)) battles.push_back(*played);
    campaign.levels = LevelOutcomes(battles);
    // This check is what lets Summarise index by level: levels 3-7 need 7 - 3 + 1 = 5 outcomes,
    // and a campaign with 4 is rejected whole rather than counted for a part of the range.
    if (campaign.levels.size() != static_cast<size_t>(last - first + 1))
        return fmt::format("the output holds {} of the {} levels", campaign.levels.size(), last - first + 1);
    return "";
}

// Goes level by level over the accepted campaigns of one variant. Failed campaigns leave the
// denominator too, so they don't count as losses.
VariantStats Summarise(const std::vector<Campaign>& campaigns, size_t variant, int first, int last) {
    VariantStats stats;
    double starSum = 0;
    int starCount = 0;
    for (int level = first; level <= last; ++level) {
        LevelStats l{.level = level};
        for (const Campaign& c : campaigns) {
            if (c.variant != variant || !c.failure.empty()) continue;
            // Relies on ReadCampaign having accepted the campaign, which guarantees an entry for
            // the whole range.
            const LevelOutcome& o = c.levels[static_cast<size_t>(level - first)];
            ++l.campaigns;
            l.attemptsMean += o.attempts;
            l.attemptsMax = std::max(l.attemptsMax, o.attempts);
            l.firstTryWinRate += o.wonFirstTry ? 1 : 0;
            l.starsMean += o.stars;
            l.healthLeftMean += o.healthLeft;
            l.gameSecondsMean += o.gameSeconds;
            l.everWon = l.everWon || o.won;
        }
        if (l.campaigns > 0) {
            // Turns the sums into means in place: attempts of 1 and 3 add up to 4 and become 2.
            // attemptsMax and everWon are not sums and stay out of the list. The guard above
            // prevents a division by zero.
            for (double* sum : {&l.attemptsMean, &l.firstTryWinRate, &l.starsMean, &l.healthLeftMean, &l.gameSecondsMean})
                *sum /= l.campaigns;
            // The overall figure is a mean of level means, so levels weigh the same: 3 stars on
            // one and 2 on another give 2.5. Levels without campaigns are left out instead of
            // pulling it down as zeros.
            starSum += l.starsMean;
            ++starCount;
            if (!l.everWon) stats.neverWon.push_back(level);
        }
        // A campaign counts for all levels or for none, so the maximum is simply the number of
        // accepted campaigns.
        stats.campaigns = std::max(stats.campaigns, l.campaigns);
        stats.levels.push_back(l);
    }
    stats.meanStars = starCount > 0 ? starSum / starCount : 0;
    return stats;
}

std::string LevelList(const std::vector<int>& levels) {
    if (levels.empty()) return "none";
    std::string text;
    for (int level : levels) text += (text.empty() ? "" : ", ") + std::to_string(level);
    return text;
}

// seeds is the number of campaigns planned for the variant, one per seed, so the difference from
// s.campaigns is the number that failed.
std::string SummaryLine(const Variant& v, const VariantStats& s, size_t seeds) {
    return fmt::format("{}: {} of {} campaigns; levels never won: {}; mean stars {:.2f}", v.name, s.campaigns, seeds,
                       LevelList(s.neverWon), s.meanStars);
}

void PrintText(const std::vector<Variant>& variants, const std::vector<VariantStats>& stats, size_t seeds) {
    for (size_t v = 0; v < variants.size(); ++v) {
        std::cout << fmt::format("variant {} ({} campaigns)\n", variants[v].name, stats[v].campaigns);
        std::cout << "level  attempts mean  max  first-try wins  stars  health left  game s\n";
        for (const LevelStats& l : stats[v].levels) {
            // Without this branch the row would show zeros that look like measured results.
            if (l.campaigns == 0) {
                std::cout << fmt::format("{:>5}  (no campaign finished)\n", l.level);
                continue;
            }
            std::cout << fmt::format("{:>5}  {:>13.2f}  {:>3}  {:>13.0f}%  {:>5.2f}  {:>10.0f}%  {:>6.1f}\n", l.level,
                                     l.attemptsMean, l.attemptsMax, l.firstTryWinRate * 100, l.starsMean,
                                     l.healthLeftMean * 100, l.gameSecondsMean);
        }
    }
    for (size_t v = 0; v < variants.size(); ++v) std::cout << SummaryLine(variants[v], stats[v], seeds) << "\n";
}

// Scales, rounds and scales back: 0.66667 with 4 decimals becomes 6666.7, then 6667, then 0.6667.
// It shortens the JSON numbers; the statistics themselves keep full precision.
double Rounded(double value, int decimals) {
    const double scale = std::pow(10, decimals);
    return std::round(value * scale) / scale;
}

nlohmann::json Json(const SweepOptions& o, const std::vector<Variant>& variants, const std::vector<VariantStats>& stats,
                    const std::vector<Campaign>& campaigns) {
    // Both arrays are created up front, so a sweep without failures still prints an empty
    // "failures" list rather than lacking the key.
    nlohmann::json out = {{"campaign", o.campaign}, {"seeds", o.seeds}, {"bot", o.bot},
                          {"daysPerLevel", o.daysPerLevel}, {"variants", nlohmann::json::array()},
                          {"failures", nlohmann::json::array()}};
    for (size_t v = 0; v < variants.size(); ++v) {
        nlohmann::json levels = nlohmann::json::array();
        for (const LevelStats& l : stats[v].levels)
            levels.push_back({{"level", l.level},
                              {"campaigns", l.campaigns},
                              {"attempts", {{"mean", Rounded(l.attemptsMean, 4)}, {"max", l.attemptsMax}}},
                              {"firstTryWinRate", Rounded(l.firstTryWinRate, 4)},
                              {"stars", Rounded(l.starsMean, 4)},
                              {"fortressHealthPercent", Rounded(l.healthLeftMean * 100, 2)},
                              {"gameSeconds", Rounded(l.gameSecondsMean, 2)}});
        out["variants"].push_back({{"name", variants[v].name},
                                   {"remote", variants[v].remote.empty() ? nlohmann::json() : nlohmann::json(variants[v].remote)},
                                   {"campaigns", stats[v].campaigns},
                                   {"levels", levels},
                                   {"levelsNeverWon", stats[v].neverWon},
                                   {"meanStars", Rounded(stats[v].meanStars, 4)}});
    }
    for (const Campaign& c : campaigns)
        if (!c.failure.empty())
            out["failures"].push_back({{"seed", c.seed}, {"variant", variants[c.variant].name}, {"reason", c.failure}});
    return out;
}

/// A cell holding a comma, a quote or a line break is quoted, its quotes doubled.
std::string CsvCell(const std::string& text) {
    // A variant's name can be a path the user typed, so it may hold these characters. For example
    // a,"b" becomes "a,""b""".
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

bool WriteCsv(const std::string& path, const std::vector<Variant>& variants, const std::vector<VariantStats>& stats) {
    std::ofstream out(path);
    out << "variant,level,boss,campaigns,attempts_mean,attempts_max,first_try_win_rate,stars_mean,"
           "fortress_health_percent,game_seconds\n";
    for (size_t v = 0; v < variants.size(); ++v)
        for (const LevelStats& l : stats[v].levels) {
            // Levels that no campaign finished get a row as well, with 0 in the campaigns column
            // and zeros after it.
            out << fmt::format("{},{},{},{},{:.4f},{},{:.4f},{:.4f},{:.2f},{:.2f}\n", CsvCell(variants[v].name), l.level,
                               IsBossLevel(l.level) ? 1 : 0, l.campaigns, l.attemptsMean, l.attemptsMax,
                               l.firstTryWinRate, l.starsMean, l.healthLeftMean * 100, l.gameSecondsMean);
        }
    // The stream buffers its output, so a full disk may show up only at the flush in close; the
    // state is therefore read afterwards. A file that could not be opened also ends up false here.
    out.close();
    return static_cast<bool>(out);
}

Chart SweepChart(const SweepOptions& o, const std::vector<Variant>& variants, const std::vector<VariantStats>& stats,
                 int first, int last, size_t seeds) {
    Chart chart;
    chart.title = fmt::format("Sweep of levels {}-{} over {} seeds", first, last, seeds);
    chart.subtitle = fmt::format("bot {}, {} day{} per level; each point is the mean over the campaigns of a variant",
                                 o.bot, o.daysPerLevel, o.daysPerLevel == 1 ? "" : "s");
    chart.markedName = kBossLegend;
    for (int level = first; level <= last; ++level) {
        chart.levels.push_back(level);
        if (IsBossLevel(level)) chart.marked.push_back(level);
    }
    // The order of these five panels must match the indexes of the values array below, since the
    // last loop pairs them by position.
    chart.panels = {{"Win rate at the first try", 0, 100, "%", {}},
                    {"Attempts (mean)", 0, 3, "", {}},
                    {"Fortress health left (mean)", 0, 100, "%", {}},
                    {"Stars (mean)", 0, 3, "", {}},
                    {"Battle time (mean)", 0, 0, " s", {}}};
    for (size_t v = 0; v < variants.size(); ++v) {
        std::vector<double> values[5];
        for (const LevelStats& l : stats[v].levels) {
            // A level without campaigns is passed as NAN, because its zero fields would otherwise
            // be plotted as real means.
            const bool none = l.campaigns == 0;
            values[0].push_back(none ? NAN : l.firstTryWinRate * 100);
            values[1].push_back(none ? NAN : l.attemptsMean);
            values[2].push_back(none ? NAN : l.healthLeftMean * 100);
            values[3].push_back(none ? NAN : l.starsMean);
            values[4].push_back(none ? NAN : l.gameSecondsMean);
        }
        for (size_t p = 0; p < chart.panels.size(); ++p)
            chart.panels[p].series.push_back({variants[v].name, SeriesColor(v), ChartSeries::Style::Line, values[p]});
    }
    return chart;
}

/// Set by SIGINT or SIGTERM: the sweep kills its workers and removes their folders before it ends.
volatile std::sig_atomic_t gStopSignal = 0;

/// Catches SIGINT and SIGTERM while it lives, putting back the previous handlers after.
class StopOnSignal {
public:
    StopOnSignal() {
        // Cleared before the handlers are installed, so a signal from an earlier use can't stop
        // this one and a new one isn't erased.
        gStopSignal = 0;
        // The braces zero sa_flags, so SA_RESTART is off and a blocking system call can return
        // early with EINTR when a signal arrives.
        struct sigaction action {};
        // Storing to a volatile sig_atomic_t is among the few things a signal handler may do; the
        // killing and removing happen in normal code that polls the flag. The lambda captures
        // nothing, which lets it convert to a plain function pointer.
        action.sa_handler = [](int signal) { gStopSignal = signal; };
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_previousInt);
        sigaction(SIGTERM, &action, &_previousTerm);
    }
    ~StopOnSignal() {
        sigaction(SIGINT, &_previousInt, nullptr);
        sigaction(SIGTERM, &_previousTerm, nullptr);
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

private:
    struct sigaction _previousInt {}, _previousTerm {};
};

// Returns the status from UsageError, so a check in RunSweep can report and leave in one
// statement.
int Fail(const std::string& message) { return UsageError("fortline sweep", message, "fortline sweep --help"); }

// Returns the process's exit status. Arguments are checked first, so a mistake in them leaves no
// folder behind and starts no worker.
int RunSweep(const GlobalOptions& global, const SweepOptions& o) {
    auto levels = ParseLevelRange(o.campaign);
    if (!levels) return Fail("--campaign \"" + o.campaign + "\": " + levels.error());
    auto seeds = ParseLevelRange(o.seeds);
    if (!seeds) return Fail("--seeds \"" + o.seeds + "\": " + seeds.error());
    for (const std::string& file : o.remotes)
        if (std::string problem = RemoteFileProblem(file); !problem.empty())
            return Fail("--remote " + file + " " + problem);
    // Checked here, once, rather than by every worker failing the same way.
    platform::Settings check;
    // Joined in the order WorkerArgs passes them, then tried on a scratch Settings object that is
    // dropped afterwards.
    std::vector<std::string> settings = global.settings;
    settings.insert(settings.end(), o.settings.begin(), o.settings.end());
    if (auto status = check.ApplyOverrides(settings); !status) return Fail("--set: " + status.error());

    const auto [first, last] = levels.value();
    const auto [firstSeed, lastSeed] = seeds.value();
    const std::vector<Variant> variants = Variants(o.remotes);
    std::error_code ec;
    // mkdtemp requires the template to end in six X characters and to be writable.
    char pattern[] = "fortline-sweep-XXXXXX";
    const fs::path root = fs::temp_directory_path(ec) / pattern;
    std::string rootText = root.string();
    // ec is tested first, so mkdtemp isn't tried when no temporary folder was found. mkdtemp
    // overwrites the X characters inside rootText; from here on rootText names the real folder,
    // while root still holds the template.
    if (ec || !mkdtemp(rootText.data())) {
        std::cerr << "fortline sweep: cannot make a temporary folder under " << fs::temp_directory_path(ec) << "\n";
        return 1;
    }

    std::vector<Campaign> campaigns;
    std::vector<WorkerRun> runs;
    // campaigns and runs grow together, so index i means the same campaign in both. Seeds 1-2 with
    // two variants give seed 1 variant 0, seed 1 variant 1, seed 2 variant 0, seed 2 variant 1.
    for (int seed = firstSeed; seed <= lastSeed; ++seed)
        for (size_t v = 0; v < variants.size(); ++v) {
            // Uses the variant's index because its name may be a path with slashes.
            const fs::path folder = fs::path(rootText) / fmt::format("seed{}-variant{}", seed, v);
            campaigns.push_back({.variant = v, .seed = seed, .levels = {}, .failure = {}});
            // The cleanup captures the folder by value, since the loop's variable is gone when it
            // is called. Its errors are dropped, and the removal of the whole root after the run
            // takes what remains.
            runs.push_back({WorkerArgs(o, global, variants[v], seed, first, last, folder), [folder] {
                                std::error_code ignored;
                                fs::remove_all(folder, ignored);
                            }});
        }
    ProgressLine progress;
    StopOnSignal stop;
    // progress is passed by reference to keep one start time, so it must outlive this call. The
    // lambda that reads gStopSignal is how a caught signal reaches the worker loop.
    const std::vector<WorkerOutcome> outcomes =
        RunWorkers(runs, {.parallel = o.jobs,
                          .timeLimitSeconds = o.timeLimitSeconds,
                          .progress = std::ref(progress),
                          .stopRequested = [] { return gStopSignal != 0; }});
    // Comes before the check for a signal, so a stopped sweep removes its folders too.
    fs::remove_all(rootText, ec);
    if (gStopSignal != 0) {
        std::cerr << "\nfortline sweep: stopped by signal " << gStopSignal << "; no results\n";
        // The shell's convention for an end by signal: 130 for SIGINT (2), 143 for SIGTERM (15).
        return 128 + gStopSignal;
    }

    bool anyFailed = false;
    for (size_t i = 0; i < campaigns.size(); ++i) {
        Campaign& c = campaigns[i];
        // Fills c.levels and returns the reason for a failure in one call; outcomes[i] belongs to
        // campaigns[i].
        c.failure = ReadCampaign(outcomes[i], first, last, c);
        if (c.failure.empty()) continue;
        anyFailed = true;
        std::cerr << fmt::format("fortline sweep: seed {}, variant {}: {}\n", c.seed, variants[c.variant].name, c.failure);
    }
    std::vector<VariantStats> stats;
    for (size_t v = 0; v < variants.size(); ++v) stats.push_back(Summarise(campaigns, v, first, last));

    // Both ends are included, so seeds 5-8 make 4.
    const size_t seedCount = static_cast<size_t>(lastSeed - firstSeed + 1);
    if (o.json)
        std::cout << Json(o, variants, stats, campaigns).dump() << std::endl;
    else
        PrintText(variants, stats, seedCount);
    // Failed campaigns set the status but don't hold back the output; the CSV and the chart are
    // still written from those that finished.
    int status = anyFailed ? 1 : 0;
    if (!o.csv.empty() && !WriteCsv(o.csv, variants, stats)) {
        std::cerr << "fortline sweep: cannot write " << o.csv << "\n";
        status = 1;
    }
    std::string error;
    // WriteChartPng puts its reason into error when it returns false. Neither a failed CSV nor a
    // failed chart prevents the other from being tried.
    if (!o.report.empty() && !WriteChartPng(SweepChart(o, variants, stats, first, last, seedCount), o.report, 1600, error)) {
        std::cerr << "fortline sweep: " << error << "\n";
        status = 1;
    }
    return status;
}

}  // namespace

void AddSweepCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    // CLI11 keeps references to these fields and fills them during parsing, after this function
    // has returned. The shared pointer copied into the callback keeps them alive until then.
    auto o = std::make_shared<SweepOptions>();
    CLI::App* cmd = root.add_subcommand(
        "sweep", "Play one campaign per seed and remote-value variant, on every core, and sum them up per level");
    cmd->add_option("--campaign", o->campaign, "The levels of each campaign")->type_name("A-B")->required();
    cmd->add_option("--seeds", o->seeds, "One campaign per seed from S1 to S2")->type_name("S1-S2")->required();
    cmd->add_option("--remote", o->remotes,
                    "A variant: remote values from this JSON file (repeat for variants side by side; without one "
                    "the defaults are the only variant)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    cmd->add_option("--set", o->settings, "Override a setting in every campaign, KEY=VALUE (repeatable)")
        ->type_name("KEY=VALUE");
    cmd->add_option("--bot", o->bot, "The bot of every campaign")
        ->check(CLI::IsMember({"idle", "greedy"}))
        ->capture_default_str();
    cmd->add_option("--days-per-level", o->daysPerLevel, "Days the game's clock moves before each battle")
        ->check(CLI::Range(0, 3650))
        ->capture_default_str();
    cmd->add_option("--jobs", o->jobs, "Campaigns played at once (default: the machine's cores)")
        ->check(CLI::Range(1, 1024));
    cmd->add_option("--time-limit", o->timeLimitSeconds,
                    "Seconds one campaign may take before its worker is killed and reported (0: no limit)")
        ->check(CLI::Range(0.0, 1e7))
        ->capture_default_str();
    // The option is kept in a variable because --csv below names it as excluded; giving both is a
    // parse error.
    CLI::Option* json = cmd->add_flag("--json", o->json, "One JSON object with every variant's levels and the failures");
    cmd->add_option("--csv", o->csv, "Also write the variants' levels as CSV to FILE")->type_name("FILE")->excludes(json);
    cmd->add_option("--report", o->report, "Also draw the variants' curves over the levels to FILE.png")
        ->type_name("FILE.png")
        ->check(CLI::Validator(
            [](const std::string& path) {
                // An empty string means the value is accepted, and other text becomes the error
                // message. The check runs during parsing, so a wrong extension is refused before a
                // long sweep starts.
                return ReportKindOf(path) == ReportKind::Png ? "" : "the report is a .png picture, not '" + path + "'";
            },
            ""));
    cmd->footer("Per variant and level: the campaigns that finished; attempts (mean and most); the win rate at the "
                "first try; stars, fortress health left and game seconds of the deciding battle (means). Then one "
                "line per variant: the levels no campaign won, the mean stars. A campaign whose worker crashes, "
                "fails or runs over --time-limit is reported with its seed and variant on the error stream (and "
                "under \"failures\" with --json); the others stand, and the exit status is 1. Results are the same "
                "whatever --jobs is. Exit status 2 for bad arguments.\n"
                "With --json: campaign, seeds, bot, daysPerLevel; variants, each with name, remote (its file, null "
                "for the defaults), campaigns (finished), levels (level, campaigns, attempts {mean, max}, "
                "firstTryWinRate (0 to 1), stars, fortressHealthPercent, gameSeconds), levelsNeverWon and meanStars; "
                "failures, each with seed, variant and reason.\n");
    // global and exitStatus are captured by reference and must outlive the parsing. RunSweep's
    // status goes out through exitStatus because a CLI11 callback returns nothing.
    cmd->callback([&global, &exitStatus, o] { exitStatus = RunSweep(global, *o); });
}

}  // namespace app
