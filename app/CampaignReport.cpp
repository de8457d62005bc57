/*
 * Turns simulated battles into the rows and the picture of a difficulty report. A battle comes in
 * either as a result in memory or as one JSON line, and both routes end in the same BattlePlayed
 * record with health as a share from 0 to 1. LevelOutcomes then folds neighbouring battles of a
 * level into one row, so the order played must be kept up to that point. The rows go out as CSV or
 * as a Chart, which is only a description here and is drawn elsewhere; both outputs scale health
 * to percent.
 */
#include "app/CampaignReport.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/Simulator.h"
#include "game/flow/LevelStrip.h"

namespace app {

using game::levelstrip::IsBossLevel;

namespace {

// A lost fortress's hit points can fall below zero; the curve shows such a battle at 0%.
double HealthLeft(double health, double maxHealth) {
    // A maximum of zero or less gives 0 rather than a division by zero. With 600 at the start, 150
    // left gives 0.25 and -20 is clamped to 0.
    return maxHealth > 0 ? std::clamp(health / maxHealth, 0.0, 1.0) : 0;
}

}  // namespace

BattlePlayed Played(const BattleResult& r) {
    return {r.level, r.victory, r.stars, HealthLeft(r.fortressHealth, r.fortressMaxHealth), r.gameSeconds, r.heroesCalled};
}

std::optional<BattlePlayed> PlayedFromJson(const std::string& line) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so fails the next test.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    // The string test must come first, because the conversion after it stands outside the try
    // block and would throw on another type.
    if (!j.is_object() || !j.contains("result") || !j["result"].is_string()) return std::nullopt;
    const std::string result = j["result"];
    if (result != "victory" && result != "defeat") return std::nullopt;
    // A missing key or a wrong type throws and drops the whole line. Only heroesCalled may be
    // absent, and then counts as 0.
    try {
        return BattlePlayed{j.at("level").get<int>(), result == "victory", j.at("stars").get<int>(),
                            HealthLeft(j.at("fortressHealth").get<double>(), j.at("fortressMaxHealth").get<double>()),
                            j.at("gameSeconds").get<double>(), j.value("heroesCalled", 0)};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::vector<LevelOutcome> LevelOutcomes(const std::vector<BattlePlayed>& battles) {
    std::vector<LevelOutcome> levels;
    for (const BattlePlayed& b : battles) {
        // Only neighbours are grouped: a level that comes back after another one gets a second
        // row. Level 1 lost, level 1 won, level 2 won gives two rows, the first with two attempts,
        // won but not on the first try.
        if (levels.empty() || levels.back().level != b.level) levels.push_back({.level = b.level});
        LevelOutcome& l = levels.back();
        ++l.attempts;
        if (l.attempts == 1) l.wonFirstTry = b.victory;
        l.won = l.won || b.victory;
        // These three are overwritten by each battle, so the last try's values remain, while
        // heroesCalled adds up.
        l.stars = b.stars;
        l.healthLeft = b.healthLeft;
        l.gameSeconds = b.gameSeconds;
        l.heroesCalled += b.heroesCalled;
    }
    return levels;
}

std::optional<ReportKind> ReportKindOf(const std::string& path) {
    std::string extension = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    // The cast to unsigned char matters because tolower is undefined for negative char values,
    // which non-ASCII bytes can be.
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension == ".png") return ReportKind::Png;
    if (extension == ".csv") return ReportKind::Csv;
    return std::nullopt;
}

std::string ReportFileProblem(const std::string& path) {
    return ReportKindOf(path) ? "" : "the report is a .png picture or a .csv table, not '" + path + "'";
}

bool WriteCampaignCsv(const std::vector<LevelOutcome>& levels, const std::string& path) {
    std::ofstream out(path);
    out << "level,boss,attempts,won,won_first_try,stars,fortress_health_percent,game_seconds,heroes_called\n";
    for (const LevelOutcome& l : levels)
        out << fmt::format("{},{},{},{},{},{},{:.1f},{:.2f},{}\n", l.level, IsBossLevel(l.level) ? 1 : 0, l.attempts,
                           l.won ? 1 : 0, l.wonFirstTry ? 1 : 0, l.stars, l.healthLeft * 100, l.gameSeconds,
                           l.heroesCalled);
    // Closing flushes the buffer, so a failed last write is seen by the check below, as is a file
    // that never opened.
    out.close();
    return static_cast<bool>(out);
}

engine::Color SeriesColor(size_t index) {
    static const char* const kPalette[] = {"#2f6db5", "#d9602b", "#2f9e55", "#8a4fbf", "#c23b5a", "#7a7a2a"};
    // The palette repeats: index 6 gets the colour of index 0 again.
    return engine::Color::Hex(kPalette[index % std::size(kPalette)]);
}

Chart CampaignChart(const std::vector<LevelOutcome>& levels, const std::string& subtitle) {
    Chart chart;
    chart.title = levels.empty() ? "Difficulty curve"
                                 : fmt::format("Difficulty curve, levels {}-{}", levels.front().level, levels.back().level);
    chart.subtitle = subtitle;
    chart.markedName = kBossLegend;
    // One value is pushed for each level, so every list lines up by index with chart.levels.
    std::vector<double> attempts, stars, health, seconds;
    for (const LevelOutcome& l : levels) {
        chart.levels.push_back(l.level);
        if (IsBossLevel(l.level)) chart.marked.push_back(l.level);
        attempts.push_back(l.attempts);
        stars.push_back(l.stars);
        health.push_back(l.healthLeft * 100);
        seconds.push_back(l.gameSeconds);
    }
    using Style = ChartSeries::Style;
    // Fixed ranges keep reports comparable between campaigns. Battle time has no natural limit, so
    // its 0, 0 asks for a range taken from the data.
    chart.panels = {
        {"Attempts", 0, 3, "", {{"tries of the level (at most three)", SeriesColor(0), Style::Bars, attempts}}},
        {"Stars", 0, 3, "", {{"stars of the last try", SeriesColor(1), Style::Bars, stars}}},
        {"Fortress health left", 0, 100, "%", {{"health left after the last try", SeriesColor(2), Style::Line, health}}},
        {"Battle time", 0, 0, " s", {{"game seconds of the last try", SeriesColor(3), Style::Line, seconds}}},
    };
    return chart;
}

}  // namespace app
