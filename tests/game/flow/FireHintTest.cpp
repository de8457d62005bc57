// The fire hint stays clear for its delay and then shows, unless an arrow flew first; it starts
// again each time the battle HUD that holds it is shown.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "game/combat/projectiles/ArrowProjectile.h"
#include "game/core/GlobalValue.h"
#include "game/flow/Tutorial.h"

namespace {

constexpr float kFrame = 1.f / 10;

// The hint component sits on the holder and the overlay is its child, so the hint can hide the
// overlay while its own object stays active.
class FireHintTest : public ::testing::Test {
protected:
    FireHintTest() {
        // Set before the hint exists, because the level decides whether a hint is shown at all.
        game::GlobalValue::SetlevelPlaying(1);
        holder = engine::GameObject::Create("fireHint");
        hint = holder->AddComponent<game::Tutorial>();
        overlay = engine::GameObject::Create("overlay", &holder->transform());
        group = overlay->AddComponent<engine::ui::CanvasGroup>();
        hint->canvasG = group;
    }
    // Rounds to the nearest whole frame, so 0.3 s gives 3 frames of 0.1 s even if the float
    // division lands just below 3.
    void Seconds(float s) { engine.Step(static_cast<int>(s / kFrame + 0.5f), kFrame); }
    // The arrow stays in the scene until a test destroys it.
    void FireArrow() {
        auto* arrow = engine::GameObject::Create("Arrow");
        arrow->AddComponent<engine::Rigidbody2D>();
        arrow->AddComponent<game::ArrowProjectile>();
    }

    engine::Engine engine;
    engine::GameObject* holder = nullptr;
    engine::GameObject* overlay = nullptr;
    game::Tutorial* hint = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
};

TEST_F(FireHintTest, ShowsAfterItsDelayWhileNoArrowFlies) {
    Seconds(2.5f);
    // During the delay the overlay is active but fully transparent, so the alpha and not the
    // active flag tells whether the hint can be seen.
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(group->alpha(), 0);
    Seconds(1);
    EXPECT_EQ(group->alpha(), 1);
    FireArrow();
    Seconds(0.3f);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(FireHintTest, AnArrowWithinTheDelayMeansTheHintNeverShows) {
    Seconds(1);
    FireArrow();
    Seconds(0.3f);
    EXPECT_FALSE(overlay->activeSelf());
    // Carries the clock to 4.3 s, past the point where the hint would have appeared, to show that
    // the arrow cancelled it for good.
    Seconds(3);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_EQ(group->alpha(), 0);
}

TEST_F(FireHintTest, TheNextBattleStartsItAgain) {
    FireArrow();
    Seconds(0.3f);
    ASSERT_FALSE(overlay->activeSelf());
    // An arrow left over from the first battle would count against the restarted hint and hide it
    // again.
    for (auto* arrow : engine::FindObjectsOfType<game::ArrowProjectile>()) engine::Destroy(&arrow->gameObject());
    holder->SetActive(false);
    Seconds(0.1f);
    holder->SetActive(true);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(group->alpha(), 0);
    // The delay is counted anew from the moment the holder is shown, so the time before it does
    // not shorten the wait.
    Seconds(3.2f);
    EXPECT_EQ(group->alpha(), 1);
}

TEST_F(FireHintTest, LaterBattlesShowNoHint) {
    // The hint was already enabled for level 1, so it is switched off, given the first level after
    // lastLevel, and enabled again to make it look at the new level.
    holder->SetActive(false);
    game::GlobalValue::SetlevelPlaying(hint->lastLevel + 1);
    holder->SetActive(true);
    Seconds(4);
    EXPECT_FALSE(overlay->activeSelf());
    // The level is global state, so it is put back for the tests that follow.
    game::GlobalValue::SetlevelPlaying(1);
}

}  // namespace
