#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "game/balance/BalanceFixture.h"
#include "game/balance/BalanceTables.h"
#include "game/flow/ActionOnQuitAndStartApp.h"

using namespace game;
using balance_test::BalanceTest;

namespace {

class ActionOnQuitAndStartAppTest : public BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        engine::GameObject::Create("ActionOnQuitAndStartApp")->AddComponent<ActionOnQuitAndStartApp>();
        engine.Step(1);
    }

    void SetAllFlags(bool value) {
        record().archerBalanceChecked = record().knightBalanceChecked = value;
        record().fortressBalanceChecked = record().enemysBalanceChecked = value;
    }
    /// The four flags as the save file holds them now (without asking the manager to flush).
    std::vector<bool> FlagsOnDisk() const {
        const nlohmann::json saved = nlohmann::json::parse(dir.Read("Save.json"));
        return {saved["archerBalanceChecked"], saved["knightBalanceChecked"], saved["fortressBalanceChecked"],
                saved["enemysBalanceChecked"]};
    }
    /// What the next app start has: the record as the file holds it.
    void StartNextRun() { record() = save->saveSystem()->Load(); }

    /// Level-1 damage of a Humanoid enemy and of an archer.
    using LevelOneDamage = std::pair<int, int>;
    /// A run's enemy and archer tables, checked as the main scene checks them.
    static LevelOneDamage CheckTablesOfARun() {
        EnemyCategoryTables enemies = BalanceTables::DefaultEnemyTables();
        enemies.CheckEnemyBalance();
        AchersUpgradeLevelSO archers = BalanceTables::DefaultArcherTable();
        archers.CheckArchersLevel();
        return {enemies.Find(CategoryEnemy::Humanoid)->GetInfoCurrentLevelEnemy(1)->damage(),
                archers.GetInfoCurrentLevelArcher(1)->damage()};
    }
};

TEST_F(ActionOnQuitAndStartAppTest, LosingFocusOrQuittingClearsTheFourBalanceFlagsOnDisk) {
    struct Case {
        const char* what;
        std::function<void()> send;
        bool cleared;
    };
    const std::vector<Case> cases = {
        {"focus lost", [&] { engine.SendApplicationFocus(false); }, true},
        {"quit", [&] { engine.SendApplicationQuit(); }, true},
        {"focus back", [&] { engine.SendApplicationFocus(true); }, false},
        {"paused", [&] { engine.SendApplicationPause(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetAllFlags(true);
        save->Save();
        log.Clear();
        c.send();
        EXPECT_EQ(FlagsOnDisk(), std::vector<bool>(4, !c.cleared));
        EXPECT_EQ(log.Contains(ActionOnQuitAndStartApp::kQuitLog), std::string(c.what) == "quit");
    }
}

TEST_F(ActionOnQuitAndStartAppTest, TheRunAfterTheAppQuitReadsTheRemoteBalanceValuesAgain) {
    StartRemote({{"_Humanoid_enemy_base_damage", 30}, {"archer_base_damage", 15}});
    ASSERT_EQ(CheckTablesOfARun(), (LevelOneDamage{31, 16}));
    engine.SendApplicationQuit();

    // The next run: the enemy values are not in the save file, and the archer value has changed.
    StartNextRun();
    remote.Set({{"archer_base_damage", 20}});
    EXPECT_EQ(CheckTablesOfARun(), (LevelOneDamage{31, 21}));
    EXPECT_TRUE(record().enemysBalanceChecked);
    EXPECT_TRUE(record().archerBalanceChecked);
}

}  // namespace
