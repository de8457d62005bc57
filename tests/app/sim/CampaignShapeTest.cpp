// The shipped levels played by the greedy bot, as a player who spends well would play them: the
// shape of the first ten levels' difficulty curve, which the level generator
// (scripts/make_levels.py) is tuned to give.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "support/Fortline.h"
#include "support/TempDir.h"

namespace {

using testing_support::Fortline;

/// How one level went over its tries (the campaign retries a lost level, at most three tries).
struct LevelOutcome {
    int tries = 0;
    bool won = false;
    double healthLeft = 0;  // fraction of the fortress's health at the end of the last try

    /// More tries is harder; with as many tries, less health left is harder.
    std::tuple<int, double> Hardness() const { return {tries, -healthLeft}; }
};

std::map<int, LevelOutcome> PlayCampaign(const std::string& dataDir, const std::string& levels) {
    auto o = Fortline({"--data-dir", dataDir, "sim", "--campaign", levels, "--bot", "greedy", "--days-per-level", "1",
                       "--seed", "1", "--json"});
    EXPECT_EQ(o.status, 0) << o.out << o.err;
    std::map<int, LevelOutcome> outcomes;
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const nlohmann::json battle = nlohmann::json::parse(line);
        LevelOutcome& level = outcomes[battle["level"].get<int>()];
        ++level.tries;
        level.won = battle["result"] == "victory";
        level.healthLeft = battle["fortressHealth"].get<double>() / battle["fortressMaxHealth"].get<double>();
    }
    return outcomes;
}

TEST(CampaignShape, TheFirstTenLevelsAreAllWonTheyCostHealthAndEachBossLevelIsTheHardestOfItsFive) {
    setenv("FORTLINE_ASSETS_DIR", FORTLINE_SOURCE_DIR "/assets", 1);
    testing_support::TempDir data;
    const std::map<int, LevelOutcome> levels = PlayCampaign(data.str(), "1-10");
    ASSERT_EQ(levels.size(), 10u);

    int hurt = 0;
    for (const auto& [number, level] : levels) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(level.won);
        if (number <= 5) {
            EXPECT_EQ(level.tries, 1) << "the teaching levels are won at once";
        }
        if (level.healthLeft < 1) ++hurt;
    }
    EXPECT_GT(hurt, 0) << "no battle cost any health";

    // A battle a day, and the daily rewards open once level 3 is passed: each battle after that
    // takes the next day of the week, the streak never broken.
    int daysTaken = 0;
    for (const auto& [number, level] : levels)
        if (number > 3) daysTaken += level.tries;
    std::ifstream save(data.path() / "data" / "Save.json");
    EXPECT_EQ(nlohmann::json::parse(save, nullptr, false).value("LastDayGetReward", 0), (daysTaken - 1) % 7 + 1);

    for (int boss : {5, 10}) {
        const LevelOutcome& bossLevel = levels.at(boss);
        for (int other = boss - 4; other < boss; ++other)
            EXPECT_GT(bossLevel.Hardness(), levels.at(other).Hardness())
                << "level " << other << " is as hard as the boss level " << boss << " (health left "
                << levels.at(other).healthLeft << " against " << bossLevel.healthLeft << ")";
    }
}

}  // namespace
