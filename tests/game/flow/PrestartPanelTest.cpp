#include "BattleRig.h"

using namespace game;
using namespace flow_test;

namespace {

using PrestartPanelTest = BattleFixture;

TEST_F(PrestartPanelTest, TheLevelToPlayStaysInTheCatalogueAndTheLastOneWonSaysEveryLevelIsDone) {
    struct Case {
        int levelPlaying, levelPassed;
        int levelShown;
        bool allDone;
    };
    const std::vector<Case> cases = {
        {2, 1, 2, false}, {3, 2, 3, false}, {3, 3, 3, true}, {4, 3, 3, true}, {9, 3, 3, true},
    };
    AddCatalogue(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelPlaying);
        Record().LevelPlaying = c.levelPlaying;
        Record().LevelReached = c.levelPassed;
        SaveManager::Instance->Save();
        Rig r = StartedRig();
        EXPECT_EQ(GlobalValue::levelPlaying(), c.levelShown);
        EXPECT_EQ(SavedRecord().LevelPlaying, c.levelShown);
        engine::GameObject* message = r.prestart->_allLevelsDoneMessage.get();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->activeSelf(), c.allDone);
        for (engine::GameObject* o : {&r.game->gameObject(), &r.prestart->gameObject(), &r.menu->gameObject()})
            engine::Destroy(o);
        engine.Step(1);
    }
}

}  // namespace
