/*
 * Checks the per-category enemy levels that CheckEnemyBalance builds, and the boss variant of a
 * single level record. The check takes parameters from the save record and, when a remote
 * configuration is ready, from its keys; it then fills a level list for each category, which
 * Level() reads back. A flag in the save record decides whether remote values are still read, but
 * the lists are built either way. Tests that read levels or property keys therefore run the check
 * first, and remote values have to be in place before it.
 */
#include <gtest/gtest.h>

#include "BalanceFixture.h"
#include "game/balance/BalanceTables.h"
#include "game/balance/EnemyCategoryTables.h"

using namespace game;
using balance_test::BalanceTest;

namespace {

class EnemyTableTest : public BalanceTest {
protected:
    EnemyCategoryTables tables = BalanceTables::DefaultEnemyTables();

    // Returns a value, so it has to use EXPECT: gtest's ASSERT macros work only in functions
    // returning void. A missing table or level is reported as a failure and replaced by an
    // all-zero record, so the caller's comparisons go on without touching an empty optional.
    EnemyUpgradeLevel Level(CategoryEnemy category, int level) {
        EnemyCategorySO* table = tables.Find(category);
        EXPECT_TRUE(table);
        std::optional<EnemyUpgradeLevel> record = table ? table->GetInfoCurrentLevelEnemy(level) : std::nullopt;
        EXPECT_TRUE(record) << CategoryEnemyName(category) << " level " << level;
        return record.value_or(EnemyUpgradeLevel(0, 0, 0, 0, 0, 0, 0, 0));
    }
};

TEST_F(EnemyTableTest, DefaultParametersGiveTheDesignedLevelsOfEachCategory) {
    tables.CheckEnemyBalance();
    struct Row {
        CategoryEnemy category;
        int level, damage, health, coin;
        float moveSpeed, attackSpeed;
        int dropMin, dropMax;
    };
    // Humanoid level 10 shows how the drop range is rounded: 62 x 0.8 = 49.6 gives 49 and 62 x 1.3
    // = 80.6 gives 80, so fractions are dropped, unlike damage and health, which round up.
    const Row rows[] = {
        {CategoryEnemy::Humanoid, 1, 16, 76, 38, 0.9f, 2.0f, 30, 49},
        {CategoryEnemy::Humanoid, 10, 28, 82, 62, 0.9f, 2.0f, 49, 80},
        {CategoryEnemy::Golem, 1, 26, 201, 58, 0.85f, 3.0f, 46, 75},
        {CategoryEnemy::Flying, 5, 26, 154, 58, 1.05f, 1.75f, 46, 75},
    };
    for (const Row& row : rows) {
        EnemyUpgradeLevel r = Level(row.category, row.level);
        std::string what = std::string(CategoryEnemyName(row.category)) + " level " + std::to_string(row.level);
        EXPECT_EQ(r.damage(), row.damage) << what;
        EXPECT_EQ(r.health(), row.health) << what;
        EXPECT_EQ(tables.Find(row.category)->CoinDropValue(row.level), row.coin) << what;
        EXPECT_FLOAT_EQ(r.moveSpeed(), row.moveSpeed) << what;
        EXPECT_FLOAT_EQ(r.attackSpeed(), row.attackSpeed) << what;
        EXPECT_EQ(r.dropCoinMin(), row.dropMin) << what;
        EXPECT_EQ(r.dropCoinMax(), row.dropMax) << what;
        EXPECT_EQ(r.enemyTemplate(), nullptr);
    }
    // Steps of 0 keep the crit chance at its base for every level.
    EXPECT_FLOAT_EQ(Level(CategoryEnemy::Flying, 1).critChance(), 15.f);
    EXPECT_FLOAT_EQ(Level(CategoryEnemy::Flying, 100).critChance(), 15.f);
    // Enemy levels count from 1 to 100; a level just outside either end yields an empty optional.
    EXPECT_FALSE(tables.Find(CategoryEnemy::Other)->GetInfoCurrentLevelEnemy(0));
    EXPECT_FALSE(tables.Find(CategoryEnemy::Other)->GetInfoCurrentLevelEnemy(101));
    EXPECT_EQ(EnemyCategorySO::stringCategoryEnemy, "Other");  // the last one processed
    EXPECT_TRUE(record().enemysBalanceChecked);
    EXPECT_EQ(SavedJson()["enemysBalanceChecked"], true);
}

TEST_F(EnemyTableTest, TheDropRangeSpreadsTheCoinValueByTheTwoDifferences) {
    struct Case {
        int coin;
        float lower, upper;
        int dropMin, dropMax;
    };
    // Level 1 with base b, step 0: the coin value is b exactly.
    const Case cases[] = {{38, 0.2f, 0.3f, 30, 49}, {50, 0.2f, 0.3f, 40, 65}, {10, 0.f, 0.f, 10, 10},
                          {7, 1.f, 1.f, 0, 14}};
    for (const Case& c : cases) {
        // With multiplier 1 and step 0 the level term vanishes. For 38 the bounds are 38 x 0.8 =
        // 30.4, so 30, and 38 x 1.3 = 49.4, so 49; a lower difference of 1 brings the minimum down
        // to 0.
        EXPECT_EQ(EnemyCategorySO::GetDropCoinMinFormula(1, c.coin, 0, 1.f, c.lower), c.dropMin) << c.coin;
        EXPECT_EQ(EnemyCategorySO::GetDropCoinMaxFormula(1, c.coin, 0, 1.f, c.upper), c.dropMax) << c.coin;
    }
}

TEST_F(EnemyTableTest, RemoteKeysAreBuiltFromTheCategoryName) {
    EXPECT_EQ(EnemyCategorySO::RemoteKey(CategoryEnemy::Humanoid, "enemy_base_damage"), "_Humanoid_enemy_base_damage");
    tables.CheckEnemyBalance();
    const EnemyCategorySO& golem = *tables.Find(CategoryEnemy::Golem);
    // The position of a property is part of what is checked here: inserting or reordering entries
    // shifts the indexes used below.
    EXPECT_EQ(golem.enemyProperties.front().key, "_Golem_enemy_base_damage");
    EXPECT_EQ(golem.enemyProperties.back().key, "_Golem_enemy_multpl_coin_drop");
    EXPECT_EQ(golem.enemyProperties[7].type, BalanceValueType::Float);  // enemy_step_hp
    EXPECT_EQ(tables.Find(CategoryEnemy::Animal)->enemyProperties[5].key, "_Animal_enemy_coin_drop");
}

TEST_F(EnemyTableTest, ARemoteValueChangesOnlyItsCategoryAndLastsOnlyInMemory) {
    StartRemote({{"_Humanoid_enemy_base_damage", 30},
                 {"CoinDropMinDifferenceEnemy", 0.5},
                 {"CoinDropMaxDifferenceEnemy", 0.5},
                 {"BossMultiplier", 5}});
    tables.CheckEnemyBalance();
    EXPECT_EQ(Level(CategoryEnemy::Humanoid, 1).damage(), 31);
    EXPECT_EQ(Level(CategoryEnemy::Golem, 1).damage(), 26);
    // The two differences carry no category name in their keys and reach every category. Humanoid
    // level 1 is worth 38 coins, so 0.5 each way gives 19 to 57.
    EXPECT_EQ(Level(CategoryEnemy::Humanoid, 1).dropCoinMin(), 19);
    EXPECT_EQ(Level(CategoryEnemy::Humanoid, 1).dropCoinMax(), 57);
    EXPECT_FLOAT_EQ(tables.Find(CategoryEnemy::Flying)->CoinDropMinDifference, 0.5f);
    EXPECT_EQ(record().enemy_base_damage.at(CategoryEnemy::Humanoid), 30);
    EXPECT_EQ(record().enemy_base_damage.at(CategoryEnemy::Golem), 25);
    EXPECT_EQ(record().BossMultiplier, 5);
    nlohmann::json saved = SavedJson();
    EXPECT_EQ(saved["BossMultiplier"], 5);
    // The base damage lives in the record for this run only, while BossMultiplier goes to disk.
    EXPECT_FALSE(saved.contains("enemy_base_damage"));

    // A second check in the same app run does nothing.
    remote.Set({{"_Humanoid_enemy_base_damage", 60}, {"BossMultiplier", 9}});
    tables.CheckEnemyBalance();
    EXPECT_EQ(Level(CategoryEnemy::Humanoid, 1).damage(), 31);
    EXPECT_EQ(record().BossMultiplier, 5);
}

TEST_F(EnemyTableTest, AFlagLeftSetByAKilledAppStillBuildsEveryCategory) {
    // The flag alone stops the remote from being read: Golem stays at 26 instead of 91 and the
    // multiplier at 3. The lists exist only in memory, so skipping their construction too would
    // leave the game without enemy levels.
    record().enemysBalanceChecked = true;
    StartRemote({{"_Golem_enemy_base_damage", 90}, {"BossMultiplier", 7}});
    tables.CheckEnemyBalance();
    EXPECT_EQ(Level(CategoryEnemy::Golem, 1).damage(), 26);
    EXPECT_EQ(Level(CategoryEnemy::Humanoid, 1).damage(), 16);
    EXPECT_EQ(record().BossMultiplier, 3);
}

TEST_F(EnemyTableTest, WithoutARemoteTheBossMultiplierKeepsItsSavedValue) {
    record().BossMultiplier = 4;
    tables.CheckEnemyBalance();
    EXPECT_EQ(record().BossMultiplier, 4);
    EXPECT_FLOAT_EQ(tables.Find(CategoryEnemy::Golem)->CoinDropMaxDifference, 0.3f);
}

TEST_F(EnemyTableTest, ABossWaveMultipliesDamageHealthCritAndTheDropRange) {
    // Argument order is level, drop minimum, drop maximum, damage, health, attack speed, move
    // speed, crit chance. The level and both speeds must come through the multiplication
    // unchanged.
    EnemyUpgradeLevel boss = EnemyUpgradeLevel(7, 30, 49, 16, 76, 2.f, 0.9f, 1.5f).WithBossMultiplier(3);
    EXPECT_EQ(boss.level(), 7);
    EXPECT_EQ(boss.dropCoinMin(), 90);
    EXPECT_EQ(boss.dropCoinMax(), 147);
    EXPECT_EQ(boss.damage(), 48);
    EXPECT_EQ(boss.health(), 228);
    EXPECT_FLOAT_EQ(boss.critChance(), 4.5f);
    EXPECT_FLOAT_EQ(boss.attackSpeed(), 2.f);
    EXPECT_FLOAT_EQ(boss.moveSpeed(), 0.9f);
    EXPECT_EQ(EnemyUpgradeLevel(1, 1, 1, 16, 1, 0, 0, 0).WithBossMultiplier(1).damage(), 16);
}

}  // namespace
