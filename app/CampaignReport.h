#pragma once
// What a campaign of the simulator says about each level (its tries, the stars, the fortress's
// health and the time of the deciding battle), the difficulty curve of `sim --report`, and the
// pieces the sweep reuses: reading sim's JSON lines, the boss levels, the report's file kind.
#include <optional>
#include <string>
#include <vector>

#include "app/Chart.h"

namespace app {

struct BattleResult;

/// One battle as the reports need it.
struct BattlePlayed {
    int level = 0;
    bool victory = false;
    int stars = 0;
    /// Hit points left over the fortress's hit points at the start, 0 to 1.
    double healthLeft = 0;
    double gameSeconds = 0;
    int heroesCalled = 0;
};

BattlePlayed Played(const BattleResult& result);
/// A battle line of `sim --json`; nothing for a line that is not a played battle.
std::optional<BattlePlayed> PlayedFromJson(const std::string& line);

/// A level of one campaign: its tries in a row, and the last of them (the victory, or the third
/// defeat) for the stars, the health left and the time.
struct LevelOutcome {
    int level = 0;
    int attempts = 0;
    bool won = false;
    bool wonFirstTry = false;
    int stars = 0;
    double healthLeft = 0;
    double gameSeconds = 0;
    /// Over all its tries.
    int heroesCalled = 0;
};

/// The battles of one campaign, in the order played, grouped into levels.
std::vector<LevelOutcome> LevelOutcomes(const std::vector<BattlePlayed>& battles);

inline const char* kBossLegend = "boss level (each fifth)";

enum class ReportKind { Png, Csv };
/// From the file's extension (.png or .csv, any case); nothing for another.
std::optional<ReportKind> ReportKindOf(const std::string& path);
/// Why a report cannot go to this path (the option's check), or "" when it can.
std::string ReportFileProblem(const std::string& path);

/// The campaign's levels as CSV, a header line first; false when the file cannot be written.
bool WriteCampaignCsv(const std::vector<LevelOutcome>& levels, const std::string& path);
/// The difficulty curve: attempts, stars, health left and time per level, boss levels marked.
Chart CampaignChart(const std::vector<LevelOutcome>& levels, const std::string& subtitle);

/// The series colours of the reports, in the order series are added.
engine::Color SeriesColor(size_t index);

}  // namespace app
