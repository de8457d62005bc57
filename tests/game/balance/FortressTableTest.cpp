/*
 * Checks the fortress level list, which CheckFortressLevel builds from saved parameters and any
 * remote ones. Unlike the enemy and knight tables, it is read by position from 0, and the result
 * goes into an output parameter with a bool for success. Remote values count only in the first
 * check of a run.
 */
#include <gtest/gtest.h>

#include "BalanceFixture.h"
#include "game/balance/BalanceTables.h"
#include "game/balance/FortressUpgradesSO.h"

using namespace game;
using balance_test::BalanceTest;

namespace {

class FortressTableTest : public BalanceTest {
protected:
    FortressUpgradesSO table = BalanceTables::DefaultFortressTable();
};

TEST_F(FortressTableTest, DefaultParametersGiveTheDesignedLevelsByPosition) {
    table.CheckFortressLevel();
    struct Row {
        int position, priceCoin, priceGem, hp;
    };
    // Position 9 is level 10: the price is 25 + 50^1.1 = 98.94, so 99, with 1 gem, and the health
    // is 300 + 100^1.1 = 458.49, so 459.
    const Row rows[] = {{0, 31, 0, 313}, {1, 38, 0, 327}, {4, 60, 0, 374},
                        {9, 99, 1, 459}, {19, 184, 2, 640}, {39, 365, 4, 1029}};
    for (const Row& row : rows) {
        FortressUpgradeLevel r;
        ASSERT_TRUE(table.GetInfoCurrentLevelFortress(row.position, r)) << "position " << row.position;
        EXPECT_EQ(r.Level(), row.position + 1);
        EXPECT_EQ(r.PriceCoin(), row.priceCoin) << "position " << row.position;
        EXPECT_EQ(r.PriceGem(), row.priceGem) << "position " << row.position;
        EXPECT_EQ(r.HP(), row.hp) << "position " << row.position;
    }
    EXPECT_EQ(table._fortressUpgradeLevels.size(), 50u);
    EXPECT_TRUE(record().fortressBalanceChecked);
}

TEST_F(FortressTableTest, APositionOutsideTheListIsRefusedAndLeavesTheRecordAlone) {
    table.CheckFortressLevel();
    // Recognisable values, so that a refused lookup which still wrote to its output would show.
    FortressUpgradeLevel r(7, 1, 2, 3);
    EXPECT_FALSE(table.GetInfoCurrentLevelFortress(50, r));
    EXPECT_FALSE(table.GetInfoCurrentLevelFortress(-1, r));
    EXPECT_EQ(r.Level(), 7);
    EXPECT_EQ(log.Count("Fortress table: no level at position 50 (the table holds 50)"), 1u);
}

TEST_F(FortressTableTest, RemoteValuesUseTheKeysWithoutTheUnderscoreAndAreSavedUnderItsFields) {
    StartRemote({{"fortress_base_price", 25},  {"fortress_step_upgrade", 5.0}, {"fortress_multpl_upgrade", 1.1},
                 {"fortress_base_hp", 500},    {"fortress_step_hp", 10},       {"fortress_multpl_hp", 1.1}});
    table.CheckFortressLevel();
    FortressUpgradeLevel r;
    ASSERT_TRUE(table.GetInfoCurrentLevelFortress(0, r));
    // 500 + 10^1.1 = 512.59, rounded up. The later remote value of 900 must not move it.
    EXPECT_EQ(r.HP(), 513);
    EXPECT_EQ(SavedJson()["_fortress_base_hp"], 500);
    EXPECT_EQ(table._fortressProperties[3].key, "fortress_base_hp");
    EXPECT_FALSE(log.Contains("OnPropertyChange"));  // the fortress table logs no line for it

    remote.Set({{"fortress_base_hp", 900}});
    table.CheckFortressLevel();
    ASSERT_TRUE(table.GetInfoCurrentLevelFortress(0, r));
    EXPECT_EQ(r.HP(), 513);
}

}  // namespace
