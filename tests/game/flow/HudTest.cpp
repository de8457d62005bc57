/*
 * Checks the battle HUD: its health and wave bars, the boost row, the heroes button and the boost
 * lesson of level 11. Bus events give the HUD target values and texts at once, while the bars ease
 * towards their targets frame by frame. What is shown depends on the level and the finished
 * tutorial steps in the save record, so tests set these before building a HUD and stepping the
 * engine. The lesson begins when the spawner's OnMiddleBattle fires, which the tests invoke
 * directly instead of playing half a battle.
 */
#include <cmath>

#include "BattleRig.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/events/EasyStepAsignEvent.h"
#include "game/boosts/BoostBlastWave.h"
#include "game/flow/UI_UI.h"
#include "game/levels/LevelEnemyManager.h"
#include "game/tutorial/EasyHandler.h"
#include "game/tutorial/StepJournal.h"

using namespace game;
using namespace flow_test;

namespace {

/// A HUD with both bars, their texts, three fill pictures and a boost row of four buttons.
struct Hud {
    // These pointers only give a test access to the parts; the objects live in the engine. That is
    // why a Hud can be declared empty and assigned later.
    UI_UI* hud = nullptr;
    engine::ui::Slider *health = nullptr, *wave = nullptr;
    engine::ui::Text *healthText = nullptr, *left = nullptr;
    engine::ui::Image* fill = nullptr;
    engine::GameObject* boosts = nullptr;
    std::vector<engine::ui::Button*> boostButtons;
    std::vector<BoostButton*> boostViews;
};

class HudTest : public BattleFixture {
protected:
    Hud BuildHud(engine::Transform* parent = nullptr) {
        // The HUD component is added after its children, and its links are filled in before the
        // scope closes. Callers then step the engine to start it.
        engine::BuildScope scope;
        Hud h;
        engine::GameObject* root = engine::GameObject::Create("UI_UI", parent);
        auto child = [&](const char* name) { return engine::GameObject::Create(name, &root->transform()); };
        h.health = child("health")->AddComponent<engine::ui::Slider>();
        h.wave = child("wave")->AddComponent<engine::ui::Slider>();
        h.healthText = child("hp")->AddComponent<engine::ui::Text>();
        h.left = child("left")->AddComponent<engine::ui::Text>();
        h.fill = child("fill")->AddComponent<engine::ui::Image>();
        h.boosts = child("boosts");
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* o = engine::GameObject::Create("boost", &h.boosts->transform());
            h.boostButtons.push_back(o->AddComponent<engine::ui::Button>());
            auto* view = o->AddComponent<BoostButton>();
            view->_button = h.boostButtons.back();
            // The index equals the position in the row, so index 2 is the third boost, the one the
            // lesson points at.
            view->ButtonIndex = i;
            h.boostViews.push_back(view);
        }
        h.hud = root->AddComponent<UI_UI>();
        h.hud->healthSlider = h.health;
        h.hud->enemyWavePercentSlider = h.wave;
        h.hud->health = h.healthText;
        h.hud->_enemiesLeftText = h.left;
        h.hud->HealthSliderImage = h.fill;
        h.hud->_3StarHealthSlider = three;
        h.hud->_2StarHealthSlider = two;
        h.hud->_1StarHealthSlider = one;
        h.hud->_boostRoot = h.boosts;
        for (auto* b : h.boostViews) h.hud->_boostsButtons.emplace_back(b);
        return h;
    }

    /// The spawner of a level-11 battle, whose middle starts the boost lesson.
    LevelEnemyManager* LevelElevenSpawner() {
        // The level is set before the spawner is created, and the tests build the HUD after this
        // call, so both come up on level 11.
        GlobalValue::SetlevelPlaying(11);
        engine::BuildScope scope;
        return engine::GameObject::Create("Spawner")->AddComponent<LevelEnemyManager>();
    }

    engine::SpritePtr three = engine::Sprite::Create("3", engine::Bitmap(1, 1), 100);
    engine::SpritePtr two = engine::Sprite::Create("2", engine::Bitmap(1, 1), 100);
    engine::SpritePtr one = engine::Sprite::Create("1", engine::Bitmap(1, 1), 100);
};

TEST_F(HudTest, HealthEventsSetTheTargetTheTextAndAPictureThatOnlyDegrades) {
    Hud h = BuildHud();
    engine.Step(1);
    EXPECT_EQ(h.fill->sprite(), three);
    EXPECT_FLOAT_EQ(h.health->value(), 1.f);
    struct Case {
        float current;
        float target;
        const char* text;
        engine::SpritePtr picture;
    };
    // The cases share one HUD and depend on their order: the last brings health back to 299.7, yet
    // the picture of the worst case stays. The target keeps the fraction, 299.7 / 300 = 0.999,
    // while the text cuts it off to 299.
    for (const Case& c : {Case{300, 1.f, "HP 300/300", three}, Case{250, 250.f / 300.f, "HP 250/300", two},
                          Case{120, 0.4f, "HP 120/300", one}, Case{0, 0, "HP 0/300", one},
                          Case{299.7f, 0.999f, "HP 299/300", one}}) {
        SCOPED_TRACE(c.text);
        EventBus::RaiseEvent(ChangeHealthFortressEvent(c.current, 300));
        EXPECT_NEAR(h.hud->healthValue, c.target, 1e-3);
        EXPECT_EQ(h.healthText->text(), c.text);
        EXPECT_EQ(h.fill->sprite(), c.picture);  // a repaired fortress keeps its worst picture
    }
}

TEST_F(HudTest, TheFlowControllerFindsTheHudWhichHearsTheFortressWhileHidden) {
    // As the scene builds it: the HUD wakes shown, then the flow controller hides it.
    engine::GameObject* ui = nullptr;
    MenuManager* menu = nullptr;
    Hud h;
    {
        // This scope encloses the one inside BuildHud, so the HUD and the flow controller are put
        // together as one group.
        engine::BuildScope scope;
        ui = engine::GameObject::Create("UI");
        h = BuildHud(&ui->transform());
        menu = engine::GameObject::Create("MenuManager")->AddComponent<MenuManager>();
        menu->UI = ui;
    }
    engine.Step(1);
    EXPECT_EQ(menu->uiControl.get(), h.hud);
    EXPECT_FALSE(ui->activeSelf());
    // The HUD's parent is inactive by now, so this shows that its subscription does not depend on
    // being visible: 150 of 300 still moves the target to 0.5.
    TheFortrest::OnUpdateHealthBar(150, 300);
    EXPECT_FLOAT_EQ(h.hud->healthValue, 0.5f);
    EXPECT_EQ(h.healthText->text(), "HP 150/300");
}

TEST_F(HudTest, WaveEventsCountTheEnemiesStillToComeAndTheBarEasesToTheEnd) {
    Hud h = BuildHud();
    engine.Step(1);
    EXPECT_EQ(h.left->text(), "");
    // The event carries the number already sent; the text shows the rest. After 2 of 5 the target
    // is 0.4 and the text is 3.
    for (int sent = 1; sent <= 5; ++sent) {
        EventBus::RaiseEvent(ChangeEnemyWavePercentEvent(sent, 5));
        EXPECT_FLOAT_EQ(h.hud->enemyWaveValue, static_cast<float>(sent) / 5.f);
        EXPECT_EQ(h.left->text(), std::to_string(5 - sent));
    }
    // The bar approaches its target without a fixed end time. Covering 1/60 of the remaining way
    // in each of 480 frames leaves about 0.0003, within the tolerance.
    engine.Step(60 * 8);
    EXPECT_NEAR(h.wave->value(), 1.f, 1e-3);
}

TEST_F(HudTest, BarsCoverTheirRateTimesTheFrameOfTheRemainingWayAndSnapAfterALongFrame) {
    struct Case {
        float rate, dt, expected;
    };
    // The fraction covered is rate times frame time, held at 1: 2 * 0.1 gives 0.2, while 3 * 0.5 =
    // 1.5 counts as 1, so a long frame cannot overshoot. The second check uses the same fraction
    // downwards: from 1 to 0.5 it gives 1 - 0.5 * 0.2 = 0.9.
    for (const Case& c : {Case{1, 1.f / 60.f, 1.f / 60.f}, Case{2, 0.1f, 0.2f}, Case{1, 1.5f, 1.f}, Case{3, 0.5f, 1.f}}) {
        SCOPED_TRACE(c.dt);
        EXPECT_NEAR(UI_UI::Ease(0, 1, c.rate, c.dt), c.expected, 1e-6);
        EXPECT_NEAR(UI_UI::Ease(1, 0.5f, c.rate, c.dt), 1 - 0.5f * c.expected, 1e-6);
    }
    Hud h = BuildHud();
    engine.Step(1);
    EventBus::RaiseEvent(ChangeEnemyWavePercentEvent(5, 5));
    engine.Step(1);  // one frame of 1/60 s at lerpSpeed 1
    EXPECT_NEAR(h.wave->value(), 1.f / 60.f, 1e-4);
}

TEST_F(HudTest, TheBoostRowShowsFromItsLevelOrOnceTheBoostTutorialIsDone) {
    struct Case {
        int level;
        bool tryBoostDone, shown;
    };
    for (const Case& c : {Case{5, false, false}, Case{11, false, false}, Case{11, true, true}, Case{12, false, true},
                          Case{30, false, true}}) {
        SCOPED_TRACE(c.level);
        GlobalValue::SetlevelPlaying(c.level);
        // The record is shared by all cases, so the finished steps are cleared before each HUD is
        // built. Only level 11 depends on TryBoost here; from level 12 the row shows without it.
        Record().DoneEasySteps.clear();
        if (c.tryBoostDone) Record().DoneEasySteps.push_back(static_cast<int>(StepType::TryBoost));
        Hud h = BuildHud();
        engine.Step(1);
        EXPECT_EQ(h.boosts->activeSelf(), c.shown);
    }
}

TEST_F(HudTest, FromLevelFifteenTheHeroesButtonShowsAndOpensTheHeroCallPanel) {
    for (const auto& [level, shown] : {std::pair{14, false}, std::pair{15, true}, std::pair{30, true}}) {
        SCOPED_TRACE(level);
        GlobalValue::SetlevelPlaying(level);
        engine::GameObject* panel = engine::GameObject::Create("HeroCallPanel");
        panel->SetActive(false);
        Hud h;
        {
            engine::BuildScope scope;
            h = BuildHud();
            auto* heroes = engine::GameObject::Create("heroes", &h.hud->transform())->AddComponent<engine::ui::Button>();
            h.hud->_heroesButton = heroes;
            h.hud->_heroesPanel = panel;
        }
        engine.Step(1);
        engine::ui::Button* heroes = h.hud->_heroesButton.get();
        EXPECT_EQ(heroes->gameObject().activeSelf(), shown);
        // Invoke reaches the handler even when the button is hidden, so on level 14 this opens the
        // panel as well: the level decides the button's visibility, not its wiring.
        heroes->onClick.Invoke();
        EXPECT_TRUE(panel->activeSelf());
    }
}

TEST_F(HudTest, OnLevelElevenTheMiddleOfTheBattleGrantsABlastWaveAndPointsAtTheThirdBoost) {
    tutorial_test::StepJournal journal;
    LevelEnemyManager* spawner = LevelElevenSpawner();
    Hud h = BuildHud();
    engine.Step(1);
    ASSERT_FALSE(h.boosts->activeSelf());
    // The charge and the boost row come at once, but the pointer is delayed. The 15 frames stepped
    // below make 250 ms, enough to pass the 200 ms wait.
    spawner->OnMiddleBattle.Invoke();
    EXPECT_EQ(Record().BoostBlastWave, 1);
    EXPECT_TRUE(h.boosts->activeSelf());
    EXPECT_TRUE(journal.steps.empty());  // 200 ms of wall clock first
    engine.Step(15);
    ASSERT_EQ(journal.steps, std::vector<StepType>{StepType::TryBoost});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(h.boostButtons[static_cast<size_t>(i)]->interactable(), i == 2) << i;
    // During the step only the third button is interactable. Invoking another directly must not
    // complete the step either.
    h.boostButtons[0]->onClick.Invoke();
    EXPECT_FALSE(journal.Finished(StepType::TryBoost));
    h.boostButtons[2]->onClick.Invoke();
    EXPECT_TRUE(journal.Finished(StepType::TryBoost));
    EXPECT_TRUE(h.boostButtons[0]->interactable());  // the tutorial has let go of the row
    EXPECT_FALSE(h.boostViews[0]->_isTutorialStep);
    // A repeated middle of the battle must not start the lesson again, so the journal still holds
    // a single step.
    spawner->OnMiddleBattle.Invoke();  // the tutorial has let go of the spawner
    engine.Step(15);
    EXPECT_EQ(journal.steps.size(), 1u);
}

TEST_F(HudTest, ABlastWaveSpentBeforeThePointerComesLeavesTheBattleUnfrozen) {
    tutorial_test::StepJournal journal;
    LevelEnemyManager* spawner = LevelElevenSpawner();
    Hud h = BuildHud();
    {
        engine::BuildScope scope;
        // Here the third button gets a real boost behind it, which the previous test does without.
        h.boostViews[2]->_boostPlayer = engine::GameObject::Create("blast")->AddComponent<BoostBlastWave>();
    }
    engine.Step(1);
    spawner->OnMiddleBattle.Invoke();
    ASSERT_EQ(Record().BoostBlastWave, 1);
    // The charge has to be looked at again when the delay ends: it was granted when the middle
    // came, but is gone by the time the pointer would appear.
    Record().BoostBlastWave = 0;  // fired at once, in the moment before the pointer
    engine.Step(15);
    EXPECT_TRUE(journal.steps.empty()) << "no step on a boost with nothing to fire";
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(h.boostViews[static_cast<size_t>(i)]->_isTutorialStep) << i;
}

}  // namespace
