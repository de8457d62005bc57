/*
 * Checks how the battle speed and the speed-up button act on the engine's time scale. GameSpeed
 * settles the factors held by the SaveManager, and the button switches between the battle speed
 * and the faster one while its sign blinks. Presses are counted in a static that starts again from
 * 0 when a new button starts.
 */
#include "BattleRig.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "game/flow/GameSpeed.h"
#include "game/flow/IncreaseGameSpeed.h"

using namespace game;
using namespace flow_test;

namespace {

class GameSpeedTest : public BattleFixture {
protected:
    /// A speed button with its sign, started, with the factors settled as given.
    IncreaseGameSpeed* Button(float battle, float fast) {
        // The factors are stored before the button exists, and its sign is linked inside the build
        // scope. Callers step the engine once before pressing, so that the button has started.
        SaveManager::Instance->SetGameSpeed_Multiplier(battle);
        SaveManager::Instance->SetGameSpeed_x2_Multiplier(fast);
        engine::BuildScope scope;
        engine::GameObject* o = engine::GameObject::Create("SpeedButton");
        button = o->AddComponent<engine::ui::Button>();
        sign = engine::GameObject::Create("sign", &o->transform());
        auto* speed = o->AddComponent<IncreaseGameSpeed>();
        speed->_speedSign = sign;
        return speed;
    }
    engine::ui::Button* button = nullptr;
    engine::GameObject* sign = nullptr;
};

TEST_F(GameSpeedTest, WithoutRemoteValuesTheBattleRunsAt1_3AndTheButtonToggles1_3To2_15AndBack) {
    Rig r = StartedRig();
    r.prestart->StartWave();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);
    IncreaseGameSpeed::SetSpeedChanges(7);  // from an earlier scene
    IncreaseGameSpeed* speed = Button(SaveManager::Instance->GameSpeed_Multiplier(), SaveManager::Instance->GameSpeed_x2_Multiplier());
    engine.Step(1);
    EXPECT_EQ(IncreaseGameSpeed::SpeedChanges(), 0);
    EXPECT_FLOAT_EQ(speed->_timeSpeedUp, 2.15f);
    EXPECT_FALSE(sign->activeSelf());

    button->onClick.Invoke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.15f);
    EXPECT_TRUE(speed->blinking());
    EXPECT_TRUE(sign->activeSelf());
    button->onClick.Invoke();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.3f);  // the battle speed, not 1
    EXPECT_FALSE(speed->blinking());
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_EQ(IncreaseGameSpeed::SpeedChanges(), 2);
}

TEST_F(GameSpeedTest, APressWhilePausedOrAboveTheSpeedUpChangesNothing) {
    struct Case {
        const char* name;
        float battle, fast, scale;
        int counted;
    };
    for (const Case& c : {Case{"paused", 1.3f, 2.15f, 0, 0}, Case{"remote speed-up below the battle speed", 2.f, 1.5f, 2.f, 1}}) {
        SCOPED_TRACE(c.name);
        IncreaseGameSpeed* speed = Button(c.battle, c.fast);
        engine.Step(1);
        engine::Time::SetTimeScale(c.scale);
        button->onClick.Invoke();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
        EXPECT_FALSE(speed->blinking());
        EXPECT_FALSE(sign->activeSelf());
        EXPECT_EQ(IncreaseGameSpeed::SpeedChanges(), c.counted);
    }
}

TEST_F(GameSpeedTest, TheSignBlinksInGameTimeSoFasterInRealTimeWhileFast) {
    Button(1.f, 2.f);
    engine.Step(1);
    engine::Time::SetTimeScale(1);
    button->onClick.Invoke();  // game time now runs at 2
    ASSERT_TRUE(sign->activeSelf());
    // At scale 2 each frame of 1/60 s adds 1/30 s of game time, so 25 frames make 0.83 s and hide
    // the sign. In real time they are only 0.42 s, and a sign timed that way would still be
    // showing.
    engine.Step(23);  // 0.77 s of game time
    EXPECT_TRUE(sign->activeSelf());
    engine.Step(2);  // 0.83 s
    EXPECT_FALSE(sign->activeSelf());
    engine.Step(6);  // 1.03 s: the next showing
    EXPECT_TRUE(sign->activeSelf());
}

// Before settling, the battle speed reads as 1; the first Settle supplies the default 1.3. A
// factor that already has a value, here 1.6, survives a later Settle.
TEST_F(GameSpeedTest, FactorsSettleOnceAndAnUnsettledBattleSpeedCountsAsOne) {
    EXPECT_FLOAT_EQ(GameSpeed::BattleSpeed(), 1.f);
    GameSpeed::Settle();
    EXPECT_FLOAT_EQ(GameSpeed::BattleSpeed(), 1.3f);
    SaveManager::Instance->SetGameSpeed_Multiplier(1.6f);
    GameSpeed::Settle();
    EXPECT_FLOAT_EQ(GameSpeed::BattleSpeed(), 1.6f);
}

}  // namespace
