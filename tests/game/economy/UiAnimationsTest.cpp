/*
 * Checks the press, release and grow-in animations by stepping the engine a fixed number of frames
 * and reading the scale. PressButton stores the button and grows it; a later release or
 * CheckForRelease works on that stored button and then lets it go, so a press has to come first.
 * UiAnimations runs on unscaled time, ButtonAnimations on game time. Unless a step length is
 * given, 60 steps are one second.
 */
#include "EconomyTestFixture.h"
#include "engine/Time.h"
#include "game/economy/ButtonAnimations.h"

using namespace game;
using namespace economy_test;

namespace {

using UiAnimationsTest = GameFixture;

float ScaleOf(engine::GameObject* o) { return o->transform().localScale().x; }

TEST_F(UiAnimationsTest, APressGrowsTheButtonAndALiftedTouchSpringsItBack) {
    engine::Time::SetTimeScale(0);  // unscaled: works while the game is paused
    engine::GameObject* button = engine::GameObject::Create("Start");
    UiAnimations::PressButton(&button->transform());
    engine.Step(10);
    EXPECT_NEAR(ScaleOf(button), 1.1f, 1e-4f);
    // No touch is held in the test, so this counts as a lifted finger and starts the way back to
    // 1.
    UiAnimations::CheckForRelease();
    engine.Step(10);
    EXPECT_NEAR(ScaleOf(button), 1.f, 1e-4f);
    EXPECT_FALSE(UiAnimations::ButtonT);
    EXPECT_FALSE(UiAnimations::AnimationPlaying());
}

TEST_F(UiAnimationsTest, AReleaseOfTheStoredButtonPressesItInToNinetyPercent) {
    engine::GameObject* button = engine::GameObject::Create("Upgrade");
    UiAnimations::PressButton(&button->transform());
    engine.Step(10);
    UiAnimations::AnimateRelease(&button->transform(), 1.05f);
    EXPECT_TRUE(UiAnimations::AnimationPlaying());
    engine.Step(11, 1.f / 60.f);  // 0.18 s: pressed in
    EXPECT_NEAR(ScaleOf(button), 0.9f, 0.01f);
    // Together with the 11 steps before, this is 23 frames or about 0.38 s, by which time the
    // button is back at full size.
    engine.Step(12);
    EXPECT_NEAR(ScaleOf(button), 1.f, 1e-4f);
    EXPECT_FALSE(UiAnimations::AnimationPlaying());
    EXPECT_TRUE(log.texts().empty() || !log.Contains("pressed button is different"));
}

TEST_F(UiAnimationsTest, AReleaseOnAnotherButtonLogsAndSpringsTheStoredOneBack) {
    engine::GameObject* stored = engine::GameObject::Create("Stored");
    engine::GameObject* other = engine::GameObject::Create("Other");
    UiAnimations::PressButton(&stored->transform());
    engine.Step(10);

    UiAnimations::AnimateRelease(&other->transform());
    EXPECT_TRUE(log.Contains("UI: UiAnimations: saved buttonT is null - Stored, pressed button is different - Other"));
    engine.Step(10);
    EXPECT_NEAR(ScaleOf(stored), 1.f, 1e-4f);
    // The button that was not pressed keeps its scale; the mismatch springs back just the stored
    // one.
    EXPECT_NEAR(ScaleOf(other), 1.f, 1e-4f);
    EXPECT_FALSE(UiAnimations::ButtonT);

    // With continue: the same line as an error, and no tween to continue with.
    log.Clear();
    UiAnimations::PressButton(&stored->transform());
    // The returned handle is empty on a mismatch, so a caller must test it before chaining
    // OnComplete.
    EXPECT_FALSE(UiAnimations::AnimateReleaseWithContinue(&other->transform()));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);

    UiAnimations::PressButton(&stored->transform());
    engine::TweenHandle release = UiAnimations::AnimateReleaseWithContinue(&stored->transform());
    ASSERT_TRUE(release);
    bool completed = false;
    release.OnComplete([&] { completed = true; });
    engine.Step(30);
    EXPECT_TRUE(completed);
    EXPECT_NEAR(ScaleOf(stored), 1.f, 1e-4f);
}

TEST_F(UiAnimationsTest, PanelsAndButtonsGrowInFromSmaller) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::GameObject* button = engine::GameObject::Create("Gems");
    button->SetActive(false);
    UiAnimations::ShowPanelFromSmaller(&panel->transform(), true);
    UiAnimations::ShowButtonFromSmaller(&button->transform());
    EXPECT_EQ(ScaleOf(panel), 0.f);
    EXPECT_TRUE(button->activeSelf());
    // The two start differently: a panel grows from 0, a button from 0.8, and the hidden button is
    // switched on as well.
    EXPECT_NEAR(ScaleOf(button), 0.8f, 1e-4f);
    engine.Step(18);  // 0.3 s: the panel overshoots
    EXPECT_NEAR(ScaleOf(panel), 1.08f, 0.01f);
    EXPECT_NEAR(ScaleOf(button), 1.f, 1e-4f);
    // 25 steps in all, about 0.42 s, by which the panel has come back from its overshoot.
    engine.Step(7);
    EXPECT_NEAR(ScaleOf(panel), 1.f, 1e-4f);
}

TEST_F(UiAnimationsTest, ButtonAnimationsRunOnGameTime) {
    engine::GameObject* button = engine::GameObject::Create("Boost");
    engine::Time::SetTimeScale(0);
    ButtonAnimations::AnimateSimple(&button->transform(), 1.2f);
    engine.Step(5);
    EXPECT_EQ(ScaleOf(button), 1.f);  // frozen with the game
    engine::Time::SetTimeScale(1);
    // The frozen steps did not advance the tween, so its 0.15 s are counted from here.
    engine.Step(9);  // 0.15 s: at the top of the yoyo
    EXPECT_NEAR(ScaleOf(button), 1.2f, 0.01f);
    engine.Step(10);
    EXPECT_NEAR(ScaleOf(button), 1.f, 1e-4f);
}

}  // namespace
