/*
 * Checks the knight level list built by CheckKnightLevel: numbers from the shared formulas, a
 * floor under the attack interval, move speed rounded to hundredths, and a look chosen by tier.
 * Parameters come from the save record, and a ready remote configuration can replace them in the
 * first check of a run; replaced values are saved too. Prefabs and remote values must be set
 * before the check, since the list is filled at that point. The last test covers the rounding
 * helper by itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BalanceFixture.h"
#include "game/balance/BalanceTables.h"
#include "game/balance/FloatExtensions.h"
#include "game/balance/KnightUpgradeLevelSO.h"

using namespace game;
using balance_test::BalanceTest;

namespace {

class KnightTableTest : public BalanceTest {
protected:
    KnightUpgradeLevelSO table = BalanceTables::DefaultKnightTable();

    // Levels count from 1. A missing level is recorded as a failure and answered with a blank
    // record, so the remaining comparisons still run instead of reading an empty optional.
    KnightUpgradeLevel Level(int level) const {
        std::optional<KnightUpgradeLevel> record = table.GetInfoCurrentLevelKnight(level);
        EXPECT_TRUE(record) << "level " << level;
        return record.value_or(KnightUpgradeLevel(0, 0, 0, 0, 0, 0, 0, 0, nullptr, {}, ""));
    }
};

TEST_F(KnightTableTest, DefaultParametersGiveTheDesignedLevels) {
    table.CheckKnightLevel();
    struct Row {
        int level, priceCoin, priceGem, damage, health;
        float attackSpeed, moveSpeed, critChance;
    };
    // From level 5 on the formula's interval (1 - level x 0.1) falls to the floor of 0.5 s.
    const Row rows[] = {{1, 16, 0, 21, 101, 0.9f, 1.79f, 0.1f},
                        {2, 23, 0, 23, 102, 0.8f, 1.85f, 0.2f},
                        {5, 45, 0, 26, 105, 0.5f, 1.93f, 0.5f},
                        {10, 84, 1, 33, 110, 0.5f, 2.0f, 1.0f},
                        {20, 169, 2, 47, 120, 0.5f, 2.07f, 2.0f}};
    // Level 2 as an example: the price is 10 + 10^1.1 = 22.59, so 23; damage is 20 + 2^1.1 =
    // 22.14, so 23; move speed is 1 + 0.2^0.1 = 1.851, which is rounded to 1.85 and not up.
    for (const Row& row : rows) {
        KnightUpgradeLevel r = Level(row.level);
        EXPECT_EQ(r.level(), row.level);
        EXPECT_EQ(r.priceCoin(), row.priceCoin) << "level " << row.level;
        EXPECT_EQ(r.priceGem(), row.priceGem) << "level " << row.level;
        EXPECT_EQ(r.damage(), row.damage) << "level " << row.level;
        EXPECT_EQ(r.health(), row.health) << "level " << row.level;
        EXPECT_FLOAT_EQ(r.attackSpeed(), row.attackSpeed) << "level " << row.level;
        EXPECT_FLOAT_EQ(r.moveSpeed(), row.moveSpeed) << "level " << row.level;
        EXPECT_FLOAT_EQ(r.critChance(), row.critChance) << "level " << row.level;
    }
    // The formula alone gives 0 at level 10 (a tiny negative number in single precision) and less
    // beyond: a knight would strike on every frame. No level goes below the floor.
    for (const KnightUpgradeLevel& r : table.knightUpgradeLevel)
        EXPECT_GE(r.attackSpeed(), KnightUpgradeLevelSO::MinAttackInterval) << "level " << r.level();
    EXPECT_EQ(table.knightUpgradeLevel.size(), 50u);
    // The list holds levels 1 to 50, so these are the nearest misses on both sides.
    EXPECT_FALSE(table.GetInfoCurrentLevelKnight(0));
    EXPECT_FALSE(table.GetInfoCurrentLevelKnight(51));
    EXPECT_TRUE(record().knightBalanceChecked);
    EXPECT_EQ(SavedJson()["knightBalanceChecked"], true);
}

TEST_F(KnightTableTest, EachLevelTakesTheLookOfItsTier) {
    auto prefab = [](std::string name) { return engine::MakePrefab(std::move(name), [] { return nullptr; }); };
    // Five separate prefabs make a wrong tier visible when the templates are compared. Their
    // factory may return null because the test compares the prefabs and creates nothing from them.
    table.knightUpgradeLevelPrebaf = {prefab("t0"), prefab("t1"), prefab("t2"), prefab("t3"), prefab("t4")};
    table.CheckKnightLevel();
    struct Case {
        int level;
        size_t tier;
    };
    // The levels sit on the tier borders: 9 is the last of tier 0, 10 the first of tier 1, 29 and
    // 30 lie on either side of tier 3, and tier 4 runs on to the end of the list.
    for (Case c : {Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{29, 2}, Case{30, 3}, Case{40, 4}, Case{50, 4}}) {
        KnightUpgradeLevel r = Level(c.level);
        EXPECT_EQ(r.unitTemplate(), table.knightUpgradeLevelPrebaf[c.tier]) << "level " << c.level;
        EXPECT_EQ(r.skinSetting(), table.knightSkinLevel[c.tier]) << "level " << c.level;
        EXPECT_EQ(r.spriteIcon(), table.KnightIconLevel()[c.tier]) << "level " << c.level;
    }
    // Starts at 1 because each tier is compared with the one before it.
    for (size_t tier = 1; tier < table.knightSkinLevel.size(); ++tier)
        EXPECT_NE(table.knightSkinLevel[tier - 1], table.knightSkinLevel[tier]) << "tier " << tier;
    for (const UnitGearSet& gear : table.knightSkinLevel) {
        EXPECT_GT(gear.Get(engine::GearPart::Weapon), 0);
        EXPECT_GT(gear.Get(engine::GearPart::Shield), 0);
    }
}

TEST_F(KnightTableTest, ARemotePriceStepReplacesAllEighteenUnderTheirOwnNames) {
    StartRemote({{"knight_step_upgrade", 10}, {"knight_multpl_upgrade", 1.0}, {"knight_base_hp", 200}});
    table.CheckKnightLevel();
    // Three parameters differ from the saved ones, yet a single line is logged: the notice belongs
    // to the check as a whole, not to each value.
    EXPECT_EQ(log.Count("OnPropertyChange"), 1u);
    EXPECT_EQ(Level(1).priceCoin(), 20);  // 10 + (1 * 10) ^ 1
    EXPECT_EQ(Level(2).priceCoin(), 30);
    EXPECT_EQ(Level(1).health(), 201);
    // These parameters are static members, so they belong to the class and are shared by every
    // table object in the process.
    EXPECT_EQ(KnightUpgradeLevelSO::knight_step_upgrade, 10);
    EXPECT_FLOAT_EQ(KnightUpgradeLevelSO::knight_multpl_upgrade, 1.0f);
    nlohmann::json saved = SavedJson();
    EXPECT_EQ(saved["knight_step_upgrade"], 10);
    EXPECT_EQ(saved["knight_multpl_upgrade"], 1.0);
    EXPECT_EQ(saved["knight_base_hp"], 200);
    EXPECT_EQ(saved["knight_base_price"], 10);  // a key the remote lacks keeps its saved value
    EXPECT_EQ(table.knightProperties[6].key, "knight_step_upgrade");
    EXPECT_EQ(table.knightProperties[6].type, BalanceValueType::Int);
    EXPECT_EQ(table.knightProperties[15].key, "knight_multpl_speed");

    // Once per app run: a second check ignores newer remote values.
    remote.Set({{"knight_step_upgrade", 20}});
    table.CheckKnightLevel();
    EXPECT_EQ(Level(1).priceCoin(), 20);
}

TEST_F(KnightTableTest, RemoteValuesEqualToTheSavedOnesChangeNothing) {
    // Covers all eighteen keys, because one differing value would be enough to log a change.
    // Numbers such as 0.1 and 1.1 have no exact binary form: comparing a float with a double
    // directly would report a change where there is none.
    StartRemote({{"knight_base_price", 10},       {"knight_base_damage", 20},      {"knight_base_hp", 100},
                 {"knight_base_speed", 1.0},      {"knight_base_attack_speed", 1.0}, {"knight_base_crit_chance", 0.0},
                 {"knight_step_upgrade", 5},      {"knight_step_damage", 1},       {"knight_step_hp", 1},
                 {"knight_step_speed", 0.1},      {"knight_step_attack_speed", 0.1}, {"knight_step_crit_chance", 0.1},
                 {"knight_multpl_upgrade", 1.1},  {"knight_multpl_damage", 1.1},   {"knight_multpl_hp", 1.0},
                 {"knight_multpl_speed", 0.1},    {"knight_multpl_attack_speed", 1.0},
                 {"knight_multpl_crit_chance", 1.0}});
    table.CheckKnightLevel();
    EXPECT_EQ(log.Count("OnPropertyChange"), 0u);
    EXPECT_EQ(Level(1).priceCoin(), 16);
    EXPECT_FLOAT_EQ(Level(1).moveSpeed(), 1.79f);
}

TEST_F(KnightTableTest, ResetEmptiesTheListAndTheNextCheckRebuildsIt) {
    table.CheckKnightLevel();
    // The first check has already set the saved flag, so the rebuild below shows that the flag
    // holds back only the remote values and not the building of the list.
    table.ResetSO();
    EXPECT_TRUE(table.knightUpgradeLevel.empty());
    EXPECT_FALSE(table.isLevelListReady);
    table.CheckKnightLevel();
    EXPECT_EQ(Level(2).priceCoin(), 23);
}

// Halves go to the even neighbour: 178.5 becomes 178 and gives 1.78, 179.5 becomes 180 and gives
// 1.80, 12.5 becomes 12 and gives 0.12. The sign makes no difference: -100.5 goes to -100.
TEST(FloatExtensions, RoundToHundredthTakesHalvesToEvenInSinglePrecision) {
    struct Case {
        float value, rounded;
    };
    // 1.785f and 1.795f are not exact, but a hundredfold in single precision lands on the half.
    for (Case c : {Case{1.785f, 1.78f}, Case{1.795f, 1.80f}, Case{1.794f, 1.79f}, Case{2.0f, 2.0f},
                   Case{0.125f, 0.12f}, Case{-1.005f, -1.0f}, Case{1.3333f, 1.33f}}) {
        EXPECT_FLOAT_EQ(FloatExtensions::RoundToHundredth(c.value), c.rounded) << c.value;
    }
}

}  // namespace
