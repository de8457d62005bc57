// A unit's life: entrance, first sight, death, removal, game over, and reuse from the pool.
#include <memory>

#include "CombatFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

using namespace combat_test;

namespace {

// Gives the unit a death it can play out: the Die state lasts 0.5 s and does not loop, and the
// removal timing in the tests below is counted from that length.
std::shared_ptr<const AnimatorController> DyingController() {
    auto c = std::make_shared<AnimatorController>("dying");
    c->AddBool("isDead").AddTrigger("hit").AddTrigger("spawn");
    c->AddState("Walk", "Walk", 1.f);
    c->AddState("Die", "Die", 0.5f, false);
    // The isDead flag stays set for as long as the unit is dead, so without NotToSelf the
    // any-state transition could start Die over again from within Die.
    c->AddAnyStateTransition("Die").When("isDead").NotToSelf();
    return c;
}

class LifecycleTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Ground(-50, 50, 0);
    }
    CountingUnit* Unit(const std::string& name = "unit") {
        CountingUnit* unit = Walker(name, {0, 0});
        unit->gameObject().AddComponent<Animator>(DyingController());
        // The Animator is added after Walker has built the unit, so the unit's own pointer to it
        // is set by hand; the isDead checks read the flag through that pointer.
        unit->anim = unit->GetComponent<Animator>();
        return unit;
    }
    static void Kill(Enemy* unit) {
        // One hit of 1000 is far above the 80 health set on reuse below, and with no instigator or
        // weapon effect the death depends on nothing else.
        unit->TakeDamage(1000, Vector2::zero(), {}, nullptr, BODYPART::NONE, 0.5f, nullptr, WEAPON_EFFECT::NONE);
    }
};

TEST_F(LifecycleTest, ADeadUnitLiesForItsDieClipPlusTwoSecondsThenGoes) {
    CountingUnit* unit = Unit();
    Steps(2);
    Kill(unit);
    // No step runs between the kill and these three checks, so the flag, the collider and the
    // animator must all change inside the TakeDamage call.
    EXPECT_TRUE(unit->isDead);
    EXPECT_FALSE(unit->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_TRUE(unit->anim->GetBool("isDead"));
    // Removal is due 0.5 + 2 = 2.5 s after death. The checks fall at 2.4 s and 2.6 s, which leaves
    // 0.1 s on either side for frame rounding.
    Seconds(2.4f);
    EXPECT_TRUE(unit->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(unit->gameObject().activeSelf());
}

TEST_F(LifecycleTest, APooledCopyHandedOutAgainAfterDyingComesBackWhole) {
    CountingUnit* unit = Unit();
    Steps(2);
    // The poison is started before the kill so that the unit goes back with an effect on it; the
    // later checks for effect NONE, speed factor 1 and exactly 80 health would show anything left
    // over.
    unit->Poison(1, 10, 0.3f);
    Kill(unit);
    // 3 s is past the 2.5 s removal, so the copy is inactive before it is reset.
    Seconds(3);
    ASSERT_FALSE(unit->gameObject().activeSelf());

    // What the spawner does: reset, set the stats, place, activate.
    unit->ResetForReuse();
    unit->SetMoveSpeedAndHealthParams(2, 80);
    unit->transform().SetPosition({10, 0.5f, 0});
    unit->gameObject().SetActive(true);
    Steps(1);
    EXPECT_FALSE(unit->isDead);
    EXPECT_TRUE(unit->isPlaying);
    EXPECT_EQ(unit->currentHealth, 80);
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::WALK);
    EXPECT_EQ(unit->enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_FLOAT_EQ(unit->multipleSpeed, 1);
    EXPECT_TRUE(unit->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_FALSE(unit->anim->GetBool("isDead"));
    Seconds(1);
    // It was placed at x = 10 with speed 2 and walks left, so after a second it should be near 8;
    // 9 leaves room for half of that.
    EXPECT_LT(unit->transform().position().x, 9.f);  // walks again
    Kill(unit);
    EXPECT_TRUE(unit->isDead);  // and can die again
}

TEST_F(LifecycleTest, ACopyActivatedWhileDeadResetsItself) {
    CountingUnit* unit = Unit();
    // With DESTROY the unit is deactivated inside the killing call, with no wait for the clip; the
    // assertion after Kill runs before any step.
    unit->dieBehavior = DIEBEHAVIOR::DESTROY;
    Steps(2);
    Kill(unit);
    ASSERT_FALSE(unit->gameObject().activeSelf());
    // ResetForReuse is deliberately not called here: activation alone has to clear the death and
    // bring the collider back.
    unit->gameObject().SetActive(true);
    Steps(1);
    EXPECT_FALSE(unit->isDead);
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::WALK);
    EXPECT_TRUE(unit->GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(LifecycleTest, ACorpseHandedOutBeforeItWasRemovedIsNotRemovedLater) {
    CountingUnit* unit = Unit();
    Steps(2);
    Kill(unit);
    // The reset comes 1 s after death, before the 2.5 s removal. The next 3 s run to 4 s after
    // death, so a removal still pending from the old death would deactivate the unit in that time.
    Seconds(1);
    unit->ResetForReuse();
    Seconds(3);
    EXPECT_TRUE(unit->gameObject().activeSelf());
    EXPECT_FALSE(unit->isDead);
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::WALK);
}

TEST_F(LifecycleTest, NothingOfAUnitRunsOnWhileItIsInactive) {
    CountingUnit* unit = Unit();
    // With no walking speed, the push is what can move the unit sideways, so the x check at the
    // end is about the push and not about steps taken after reactivation.
    unit->walkSpeed = 0;
    Steps(2);
    unit->Poison(10, 5, 0.3f);
    unit->PushToZone({5, 0.5f, 0}, 2);
    Seconds(0.5f);
    const Vector3 at = unit->transform().position();
    const int health = unit->currentHealth;
    // Both the poison and the push have been started when the unit goes inactive. Health and x are
    // compared with the values taken just before this.
    unit->gameObject().SetActive(false);
    Seconds(5);
    EXPECT_EQ(unit->currentHealth, health);
    unit->gameObject().SetActive(true);
    // Being active again must not resume the old effects either, so two more seconds run before
    // the second comparison.
    Seconds(2);
    EXPECT_EQ(unit->currentHealth, health);
    EXPECT_NEAR(unit->transform().position().x, at.x, 1e-4f);
}

TEST_F(LifecycleTest, ABurrowingUnitKilledBeforeItSurfacesStaysDead) {
    CountingUnit* unit = Unit();
    unit->startBehavior = STARTBEHAVIOR::BURROWUP;
    // The kill comes a couple of frames into the 1 s delay, and the 1.2 s that follow run past the
    // moment of surfacing, when a delayed switch to WALK would overwrite DEATH.
    unit->spawnDelay = 1;
    Steps(2);
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::SPAWNING);
    Kill(unit);
    Seconds(1.2f);
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::DEATH);

    // The counterpart: a unit with the same entrance that is left alive does reach WALK.
    CountingUnit* other = Unit("other");
    other->startBehavior = STARTBEHAVIOR::BURROWUP;
    Steps(2);
    Seconds(1.1f);
    EXPECT_EQ(other->enemyState, ENEMYSTATE::WALK);
}

TEST_F(LifecycleTest, AUnitPausesAtItsFirstSightOnly) {
    CountingUnit* unit = Unit();
    auto* sight = unit->gameObject().AddComponent<CheckTargetHelper>();
    sight->targetLayer = Mask({"Player"});
    sight->checkTargetType = CheckTargetHelper::CheckTargetType::Circle;
    sight->radius = 2;
    unit->checkTarget = sight;
    // The target is 1.5 units from the unit's start, inside the sight radius of 2, so the pause is
    // expected within the first 30 frames.
    DamageProbe* target = Probe("target", {-1.5f, 0.5f});
    ASSERT_TRUE(engine.StepUntil([&] { return unit->enemyState == ENEMYSTATE::IDLE; }, 30, kFrame));
    Seconds(1.1f);
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::WALK);
    EXPECT_TRUE(unit->isPlayerDetected);
    target->gameObject().SetActive(false);
    Seconds(0.5f);
    target->gameObject().SetActive(true);
    // The target comes back one unit ahead, again within the radius, as a second sighting. Its
    // state is checked after every one of the 60 frames, so that even a pause of one frame fails
    // the test.
    target->transform().SetPosition(unit->transform().position() + Vector3(-1, 0, 0));
    for (int i = 0; i < 60; ++i) {
        Steps(1);
        ASSERT_EQ(unit->enemyState, ENEMYSTATE::WALK);
    }
}

TEST_F(LifecycleTest, GameOverStopsEveryPlayingUnit) {
    CountingUnit* unit = Unit();
    Steps(2);
    // The event is raised directly and the checks follow without a step, so the unit has to stop
    // inside its handler.
    GameManager::onGameOver.Invoke(3);
    EXPECT_FALSE(unit->isPlaying);
    EXPECT_EQ(unit->enemyState, ENEMYSTATE::IDLE);
    const Vector3 at = unit->transform().position();
    Seconds(1);
    EXPECT_NEAR(unit->transform().position().x, at.x, 1e-4f);
}

}  // namespace
