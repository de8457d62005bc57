/*
 * Checks how the archer table builds its fifty levels from twelve balance parameters and how
 * remote values replace the saved ones. CheckArchersLevel is the centre: unless the saved record's
 * archerBalanceChecked flag is set, it compares remote with saved values, takes over differences
 * and saves them, then builds the level list. The tests prepare the record and the remote
 * configuration before that call, because the flag it sets stops later calls from looking at the
 * remote again. Results are read from the table, the live record and the saved JSON.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "BalanceFixture.h"
#include "game/balance/AchersUpgradeLevelSO.h"
#include "game/balance/BalanceTables.h"

using namespace game;
using balance_test::BalanceTest;

namespace {

// The remote values equal to the defaults of the save record.
nlohmann::json DefaultArcherRemote() {
    // Tests change single entries of this set, so any difference the table finds is the one the
    // test put there. If a default in the save record changes, the matching entry here must
    // follow.
    return {{"archer_base_price", 25},        {"archer_step_upgrade", 5.0},      {"archer_multpl_upgrade", 1.1},
            {"archer_base_damage", 10},       {"archer_base_attack_speed", 1.0}, {"archer_base_crit_chance", 0.0},
            {"archer_step_damage", 1},        {"archer_step_attack_speed", 0.01}, {"archer_step_crit_chance", 0.1},
            {"archer_multpl_damage", 1.1},    {"archer_multpl_attack_speed", 1.0}, {"archer_multpl_crit_chance", 1.0}};
}

class ArcherTableTest : public BalanceTest {
protected:
    // A new default table for each test; the flag and the parameters live in the save record
    // instead.
    AchersUpgradeLevelSO table = BalanceTables::DefaultArcherTable();

    // ASSERT macros cannot be used in a function that returns a value. A missing level is reported
    // as a failure, and the blank record lets the test carry on without reading an empty optional.
    AchersUpgradeLevel Level(int level) const {
        std::optional<AchersUpgradeLevel> record = table.GetInfoCurrentLevelArcher(level);
        EXPECT_TRUE(record) << "level " << level;
        return record.value_or(AchersUpgradeLevel(0, 0, 0, 0, 0, 0, nullptr, {}, ""));
    }
};

TEST_F(ArcherTableTest, DefaultParametersGiveTheDesignedLevels) {
    table.CheckArchersLevel();
    struct Row {
        int level, priceCoin, priceGem, damage;
        float attackSpeed, critChance;
    };
    // Price and damage are the base plus (level * step) raised to the multiplier, rounded up:
    // level 2 costs 25 + 10^1.1 = 37.59, so 38, and deals 10 + 2^1.1 = 12.14, so 13. Attack speed
    // falls by 0.01 a level, and gems rise by one for every ten levels.
    const Row rows[] = {{1, 31, 0, 11, 0.99f, 0.1f},  {2, 38, 0, 13, 0.98f, 0.2f},  {9, 91, 0, 22, 0.91f, 0.9f},
                        {10, 99, 1, 23, 0.90f, 1.0f}, {20, 184, 2, 37, 0.80f, 2.0f}, {30, 273, 3, 53, 0.70f, 3.0f},
                        {40, 365, 4, 68, 0.60f, 4.0f}};
    for (const Row& row : rows) {
        AchersUpgradeLevel r = Level(row.level);
        EXPECT_EQ(r.level(), row.level);
        EXPECT_EQ(r.priceCoin(), row.priceCoin) << "level " << row.level;
        EXPECT_EQ(r.priceGem(), row.priceGem) << "level " << row.level;
        EXPECT_EQ(r.damage(), row.damage) << "level " << row.level;
        EXPECT_FLOAT_EQ(r.attackSpeed(), row.attackSpeed) << "level " << row.level;
        EXPECT_FLOAT_EQ(r.critChance(), row.critChance) << "level " << row.level;
    }
    EXPECT_EQ(table.achersUpgradeLevel.size(), 50u);
    EXPECT_TRUE(table.isLevelListReady);
    // Levels count from 1 to 50; a number on either side gives an empty result, not the nearest
    // level.
    EXPECT_FALSE(table.GetInfoCurrentLevelArcher(0));
    EXPECT_FALSE(table.GetInfoCurrentLevelArcher(51));
    EXPECT_TRUE(record().archerBalanceChecked);
    EXPECT_EQ(SavedJson()["archerBalanceChecked"], true);
}

TEST_F(ArcherTableTest, EachLevelTakesTheLookOfItsTier) {
    // The factories return null because no unit is ever created here; only the identity of the
    // templates is compared.
    auto prefab = [](std::string name) { return engine::MakePrefab(std::move(name), [] { return nullptr; }); };
    table.achersUpgradeLevelPrebaf = {prefab("t0"), prefab("t1"), prefab("t2"), prefab("t3"), prefab("t4")};
    table.CheckArchersLevel();
    struct Case {
        int level;
        size_t tier;
    };
    // The tier is level / 10, held at the last one: 39 gives 3, and both 40 and 50 give 4.
    for (Case c : {Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{20, 2}, Case{39, 3}, Case{40, 4}, Case{50, 4}}) {
        AchersUpgradeLevel r = Level(c.level);
        EXPECT_EQ(r.unitTemplate(), table.achersUpgradeLevelPrebaf[c.tier]) << "level " << c.level;
        EXPECT_EQ(r.skinSetting(), table.achersSkinLevel[c.tier]) << "level " << c.level;
        EXPECT_EQ(r.spriteIcon(), table.achersIconLevel[c.tier]) << "level " << c.level;
    }
    // If the default skins were alike, the comparisons above could not tell one tier from another.
    EXPECT_NE(table.achersSkinLevel[0], table.achersSkinLevel[1]);
}

TEST_F(ArcherTableTest, AShortTierListGivesAnEmptyLookRatherThanACrash) {
    // Level 9 uses entry 0, which exists. Level 10 needs entry 1, which does not, and gets an
    // empty string.
    table.achersIconLevel = {"only"};
    table.achersUpgradeLevelPrebaf.clear();
    table.CheckArchersLevel();
    EXPECT_EQ(Level(9).spriteIcon(), "only");
    EXPECT_EQ(Level(10).spriteIcon(), "");
    EXPECT_EQ(Level(10).unitTemplate(), nullptr);
}

TEST_F(ArcherTableTest, OneDifferingRemoteValueReplacesAllTwelveAndSavesThem) {
    nlohmann::json values = DefaultArcherRemote();
    values["archer_base_damage"] = 20;
    values["archer_multpl_crit_chance"] = 2.0;  // after the first difference: taken all the same
    StartRemote(values);
    table.CheckArchersLevel();

    // One notification covers the whole set, although two of the values differ.
    EXPECT_EQ(log.Count("OnPropertyChange"), 1u);
    EXPECT_EQ(Level(1).damage(), 21);
    EXPECT_FLOAT_EQ(Level(3).critChance(), 0.09f);  // (3 * 0.1) ^ 2
    EXPECT_EQ(record().archer_base_damage, 20);
    EXPECT_EQ(record().archer_multpl_crit_chance, 2.f);
    nlohmann::json saved = SavedJson();
    EXPECT_EQ(saved["archer_base_damage"], 20);
    EXPECT_EQ(saved["archer_multpl_crit_chance"], 2.0);
    EXPECT_EQ(saved["archerBalanceChecked"], true);
    // A static member, so it is checked separately from the save record and the property list,
    // which must agree with it.
    EXPECT_EQ(AchersUpgradeLevelSO::archer_base_damage, 20);
    EXPECT_EQ(table.archerProperties[3].key, "archer_base_damage");
    EXPECT_EQ(table.archerProperties[3].value, BalanceNumber(20));

    // A second check in the same app run changes nothing, whatever the remote values do.
    remote.Set({{"archer_base_damage", 50}});
    table.CheckArchersLevel();
    EXPECT_EQ(Level(1).damage(), 21);
    EXPECT_EQ(SavedJson()["archer_base_damage"], 20);

    // The next app run (the flag cleared when the app lost focus) looks again.
    record().archerBalanceChecked = false;
    table.CheckArchersLevel();
    EXPECT_EQ(Level(1).damage(), 51);
    EXPECT_EQ(SavedJson()["archer_base_damage"], 50);
}

TEST_F(ArcherTableTest, RemoteValuesThatPrintAsTheSavedOnesChangeNothing) {
    // 1.1 read as a double is not the float 1.1 widened; narrowed, it prints the same.
    StartRemote(DefaultArcherRemote());
    table.CheckArchersLevel();
    // Comparing the raw double with the widened float would report a change here on every run.
    EXPECT_EQ(log.Count("OnPropertyChange"), 0u);
    EXPECT_EQ(Level(1).priceCoin(), 31);
    EXPECT_TRUE(record().archerBalanceChecked);
}

TEST_F(ArcherTableTest, KeysTheRemoteConfigurationLacksKeepTheirSavedValues) {
    // Only the price is present remotely. It gives 100 + 5^1.1 = 105.87, so 106, while the damage
    // builds on the saved 12 and gives 13.
    StartRemote({{"archer_base_price", 100}});
    record().archer_base_damage = 12;
    table.CheckArchersLevel();
    EXPECT_EQ(log.Count("OnPropertyChange"), 1u);
    EXPECT_EQ(Level(1).priceCoin(), 106);
    EXPECT_EQ(Level(1).damage(), 13);
    EXPECT_EQ(SavedJson()["archer_base_damage"], 12);
}

TEST_F(ArcherTableTest, WithoutAReadyRemoteTheSavedParametersBuildTheListAndTheRunCountsAsChecked) {
    // No remote is started in this test, so the price can come from nowhere but the record: 40 +
    // 5.87, rounded up to 46.
    record().archer_base_price = 40;
    table.CheckArchersLevel();
    EXPECT_EQ(Level(1).priceCoin(), 46);
    EXPECT_TRUE(record().archerBalanceChecked);
    EXPECT_EQ(SavedJson()["archerBalanceChecked"], true);
}

TEST_F(ArcherTableTest, ResetEmptiesTheListAndTheNextCheckRebuildsIt) {
    table.CheckArchersLevel();
    // Empties the list but leaves the flag in the save record alone, so the table and the record
    // are out of step until the next check.
    table.ResetSO();
    EXPECT_TRUE(table.achersUpgradeLevel.empty());
    EXPECT_FALSE(table.isLevelListReady);
    EXPECT_FALSE(table.GetInfoCurrentLevelArcher(1));
    table.CheckArchersLevel();  // the flag is still set: the list comes from the saved values
    EXPECT_EQ(Level(1).priceCoin(), 31);
}

TEST_F(ArcherTableTest, AFlagLeftSetByAKilledAppStillGivesTheSavedListButNoRemoteCheck) {
    record().archerBalanceChecked = true;
    record().archer_base_price = 40;
    StartRemote({{"archer_base_price", 100}});
    table.CheckArchersLevel();
    // A remote check would have given 106; 46 shows that the saved price of 40 was used.
    EXPECT_EQ(Level(1).priceCoin(), 46);
    EXPECT_EQ(log.Count("OnPropertyChange"), 0u);
}

TEST(BalanceNumberText, ComparesByTheShortestTextThatReadsBack) {
    EXPECT_EQ(BalanceNumberText(1.1f), "1.1");
    EXPECT_EQ(BalanceNumberText(0.01f), "0.01");
    EXPECT_EQ(BalanceNumberText(5.f), "5");
    EXPECT_EQ(BalanceNumberText(25), "25");
    // Even the next representable float gets a different text, so comparing texts does not hide a
    // small real change.
    EXPECT_NE(BalanceNumberText(1.1f), BalanceNumberText(std::nextafter(1.1f, 2.f)));
}

}  // namespace
