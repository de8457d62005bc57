// The level file shipped with the game, against the game's enemy kinds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/units/EnemyKinds.h"
#include "game/core/GameLevel.h"
#include "game/levels/LevelFileReader.h"

namespace {

using game::GameLevel;
using game::GameLevelWave;
using game::LevelFileReader;
using game::LevelFileReport;

// The default level file shipped with the game.
TEST(DefaultLevelFileTest, FiftyLevelsRisingWithBossesEveryFifthLevelAndEveryKindUsed) {
    const std::string root = FORTLINE_SOURCE_DIR;
    LevelFileReport report = LevelFileReader::ReadFile(root + "/assets/Resources/LevelData.json");
    ASSERT_TRUE(report.ok()) << report.Summary();
    const auto& levels = report.data->GameLevels;
    ASSERT_GE(levels.size(), 50u);

    const size_t kindCount = content::EnemyKinds().size();
    ASSERT_EQ(kindCount, 10u);

    std::set<int> kindsUsed;
    int previousTotal = 0;
    for (size_t n = 1; n <= levels.size(); ++n) {
        SCOPED_TRACE(n);
        const GameLevel& level = levels.at(std::to_string(n - 1));
        ASSERT_FALSE(level.Waves.empty());
        int total = 0;
        for (size_t w = 0; w < level.Waves.size(); ++w) {
            const GameLevelWave& wave = level.Waves[w];
            kindsUsed.insert(wave.EnemyID);
            total += wave.NumberSpawn;
            EXPECT_GE(wave.NumberSpawn, 1);
            EXPECT_GE(wave.EnemyID, 0);
            EXPECT_LT(wave.EnemyID, static_cast<int>(kindCount));
            EXPECT_GE(wave.LevelEnemy, 1);
            EXPECT_LE(wave.LevelEnemy, 100);  // the category tables' last level
            // The boss multiplier stays on for the rest of a level: a boss wave comes last.
            EXPECT_EQ(wave.IsBoss == 1, n % 5 == 0 && w + 1 == level.Waves.size());
        }
        if (n <= 5) {
            EXPECT_GE(total, 3);
            EXPECT_LE(total, 10);
            for (const GameLevelWave& wave : level.Waves) EXPECT_LE(wave.EnemyID, 3);  // humanoids and animals
        }
        EXPECT_GE(total, previousTotal);
        previousTotal = total;
    }
    EXPECT_GE(previousTotal, 50);
    EXPECT_EQ(kindsUsed.size(), kindCount);
}

}  // namespace
