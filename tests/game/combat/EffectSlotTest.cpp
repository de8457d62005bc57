// The single status-effect slot: what each operation displaces, its guard, its routine and how
// it ends.
#include <memory>

#include "CombatFixture.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/core/EventBus.h"
#include "game/core/events/ArgoAbilityHeroEvent.h"

using namespace combat_test;

namespace {

// Declares the flags and triggers that the tests' unit can set, with a single state and no
// transitions. The flags thus serve as a plain record that GetBool reads back.
std::shared_ptr<const AnimatorController> EffectController() {
    auto c = std::make_shared<AnimatorController>("effects");
    for (const char* name : {"isFreezing", "isLighting", "isTimestoping", "IsBurning", "isPoisoning", "isStuning",
                             "isIceSlowing", "isWaveSlowing", "isStopTimeSlowing", "isDead"})
        c->AddBool(name);
    c->AddTrigger("hit").AddTrigger("stun");
    c->AddState("Idle", "Idle", 1.f);
    return c;
}

enum class Op { Burn, Freeze, StopTime, Lighting, Poison, IceSlow, WaveSlow, StunEnemy, Shock, Stun };

// Durations of 100 seconds keep an effect from running out while a test looks at the slot, and
// zero damage keeps the unit's health out of the picture.
void Apply(Enemy& unit, Op op) {
    switch (op) {
        case Op::Burn: unit.Burning(0, 100, nullptr); break;
        case Op::Freeze: unit.Freeze(100); break;
        case Op::StopTime: unit.StopTimes(100); break;
        case Op::Lighting: unit.Lighting(100, nullptr); break;
        case Op::Poison: unit.Poison(0, 100, 0.3f); break;
        case Op::IceSlow: unit.IceSlow(100, 0.5f); break;
        case Op::WaveSlow: unit.WaveSlow(100, 0.6f); break;
        case Op::StunEnemy: unit.StunEnemy(100); break;
        case Op::Shock: unit.Shoking(0, nullptr); break;
        case Op::Stun: unit.Stun(100); break;
    }
}

class EffectSlotTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        Ground(-50, 50, 0);
        indicators.clear();
        // Installed after the base SetUp, which clears the hooks and would wipe it. It captures
        // this fixture, and the base TearDown removes it again.
        CombatFeedback::switchIndicator = [this](GameObject&, std::string_view name, bool on) {
            indicators.push_back(std::string(name) + (on ? " on" : " off"));
        };
        unit = Walker("unit", {0, 0});
        unit->gameObject().AddComponent<Animator>(EffectController());
        // The animator is added after Walker's build scope has closed, so the unit is handed the
        // pointer directly.
        unit->anim = unit->GetComponent<Animator>();
        // Enough health to outlast the ticks of these tests; the one that needs a death lowers it
        // first.
        unit->health = unit->currentHealth = 1000;
        unit->walkSpeed = 0;
        Steps(2);
    }
    CountingUnit* unit = nullptr;
    std::vector<std::string> indicators;
};

TEST_F(EffectSlotTest, DisplacementTable) {
    struct Case {
        const char* name;
        std::vector<Op> before;
        Op op;
        bool canBeFreeze, canBeBurn, canBePoison, canBeShock;
        ENEMYEFFECT slot;
    };
    // Each row applies the operations in before, then op under the given guards, and names the
    // slot left behind. Where a guarded op follows another effect and NONE remains, the op ended
    // the old effect before it looked at its guard: Burn, then Freeze with canBeFreeze off, leaves
    // the slot empty. Rows that do nothing keep the old effect instead. Time stop and lightning
    // both occupy the slot as FREEZE, so a later Freeze finds the unit frozen already.
    const Case cases[] = {
        {"freeze ends burning even when it cannot freeze", {Op::Burn}, Op::Freeze, false, true, true, true,
         ENEMYEFFECT::NONE},
        {"freeze displaces burning", {Op::Burn}, Op::Freeze, true, true, true, true, ENEMYEFFECT::FREEZE},
        {"freeze on a frozen unit does nothing", {Op::Lighting}, Op::Freeze, true, true, true, true,
         ENEMYEFFECT::FREEZE},
        {"time stop holds the slot as freeze", {}, Op::StopTime, true, true, true, true, ENEMYEFFECT::FREEZE},
        {"lightning ignores canBeFreeze", {}, Op::Lighting, false, true, true, true, ENEMYEFFECT::FREEZE},
        {"lightning displaces burning", {Op::Burn}, Op::Lighting, false, true, true, true, ENEMYEFFECT::FREEZE},
        {"burning displaces freeze", {Op::Freeze}, Op::Burn, true, true, true, true, ENEMYEFFECT::BURNING},
        {"burning guarded", {Op::Shock}, Op::Burn, true, false, true, true, ENEMYEFFECT::NONE},
        {"poison on burning does nothing", {Op::Burn}, Op::Poison, true, true, true, true, ENEMYEFFECT::BURNING},
        {"poison on poison does nothing", {Op::Poison}, Op::Poison, true, true, true, true, ENEMYEFFECT::POISON},
        {"poison guarded", {}, Op::Poison, true, true, false, true, ENEMYEFFECT::NONE},
        {"poison ends a stun", {Op::StunEnemy}, Op::Poison, true, true, true, true, ENEMYEFFECT::POISON},
        {"slow guarded by canBePoison", {}, Op::IceSlow, true, true, false, true, ENEMYEFFECT::NONE},
        {"slow ends poison", {Op::Poison}, Op::IceSlow, true, true, true, true, ENEMYEFFECT::SLOW},
        {"slow on slow does nothing", {Op::IceSlow}, Op::WaveSlow, true, true, true, true, ENEMYEFFECT::SLOW},
        {"slow on burning does nothing", {Op::Burn}, Op::WaveSlow, true, true, true, true, ENEMYEFFECT::BURNING},
        {"stun ticks displace freeze", {Op::Freeze}, Op::StunEnemy, true, true, true, true, ENEMYEFFECT::STUN},
        {"stun ticks guarded by canBeFreeze", {Op::Shock}, Op::StunEnemy, false, true, true, true,
         ENEMYEFFECT::NONE},
        {"shock displaces freeze", {Op::Freeze}, Op::Shock, true, true, true, true, ENEMYEFFECT::SHOKING},
        {"shock guarded", {Op::Burn}, Op::Shock, true, true, true, false, ENEMYEFFECT::NONE},
        {"freeze ends shock", {Op::Shock}, Op::Freeze, true, true, true, true, ENEMYEFFECT::FREEZE},
        {"plain stun takes any slot", {Op::Poison}, Op::Stun, false, false, false, false, ENEMYEFFECT::STUN},
    };
    for (const Case& c : cases) {
        unit->ResetForReuse();
        // Every guard is open while the preparing operations run, so they can take hold; the
        // case's own guards go in afterwards and bear on c.op alone.
        unit->canBeFreeze = unit->canBeBurn = unit->canBePoison = unit->canBeShock = true;
        for (Op op : c.before) Apply(*unit, op);
        unit->canBeFreeze = c.canBeFreeze;
        unit->canBeBurn = c.canBeBurn;
        unit->canBePoison = c.canBePoison;
        unit->canBeShock = c.canBeShock;
        // No frame is stepped between this call and the check, so the slot is seen just as the
        // call leaves it.
        Apply(*unit, c.op);
        EXPECT_EQ(unit->enemyEffect, c.slot) << c.name;
    }
}

TEST_F(EffectSlotTest, EndingsClearTheirAnimatorFlagsAndIcons) {
    Apply(*unit, Op::Burn);
    EXPECT_TRUE(unit->anim->GetBool("IsBurning"));
    // With freezing refused, what remains of Freeze is its displacing part. The list is emptied
    // after the burning began, so a single "Burn off" also proves that no freeze icon was
    // switched.
    unit->canBeFreeze = false;
    indicators.clear();
    unit->Freeze(1);
    EXPECT_FALSE(unit->anim->GetBool("IsBurning"));
    EXPECT_EQ(indicators, (std::vector<std::string>{"Burn off"}));

    // Slows are guarded by canBePoison, not by a guard of their own.
    unit->canBePoison = true;
    unit->IceSlow(2, 0.5f);
    EXPECT_TRUE(unit->anim->GetBool("isIceSlowing"));
    EXPECT_FLOAT_EQ(unit->multipleSpeed, 0.5f);
    // 126 frames, six more than the slow's two seconds, so the check does not sit on the frame
    // where it ends.
    Seconds(2.1f);
    EXPECT_EQ(unit->enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_FALSE(unit->anim->GetBool("isIceSlowing"));
    EXPECT_FLOAT_EQ(unit->multipleSpeed, 1.f);
}

TEST_F(EffectSlotTest, PoisonOfTwoPointNineSecondsTicksTwiceStartingAfterOneSecond) {
    unit->resistPoisonPercent = 10;
    // Ticks fall at 1 s and 2 s; the next would be due at 3 s, past the 2.9 s duration. 10 less 10
    // percent is 9, and the check further down accepts 8 as well.
    unit->Poison(10, 2.9f, 0.3f);
    EXPECT_FLOAT_EQ(unit->multipleSpeed, 0.3f);
    // 57 frames, just short of the first tick at frame 60; the next 0.1 s brings the count to 63
    // and past it.
    Seconds(0.95f);
    EXPECT_EQ(unit->currentHealth, 1000);
    Seconds(0.1f);
    const int afterOne = unit->currentHealth;
    EXPECT_LT(afterOne, 1000);
    Seconds(3);
    EXPECT_EQ(texts.size(), 2u);
    for (const auto& t : texts) {
        EXPECT_TRUE(t.message == "8" || t.message == "9") << t.message;
        EXPECT_EQ(t.fontSize, -1);
    }
    EXPECT_EQ(unit->enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_FLOAT_EQ(unit->multipleSpeed, 1.f);
}

TEST_F(EffectSlotTest, FreezingAPoisonedUnitKeepsThePoisonTicksAndItsSlowFactor) {
    unit->Poison(10, 3, 0.3f);
    Seconds(0.5f);
    // Lasts from 0.5 s to 0.7 s, so it is over before the first poison tick. The run goes on to
    // 3.5 s, which leaves room for the ticks at 1, 2 and 3 s.
    unit->Freeze(0.2f);
    EXPECT_EQ(unit->enemyEffect, ENEMYEFFECT::FREEZE);
    Seconds(3);
    EXPECT_EQ(texts.size(), 3u);  // every poison tick still hurt
    EXPECT_EQ(unit->enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_FLOAT_EQ(unit->multipleSpeed, 0.3f);
}

TEST_F(EffectSlotTest, ASecondSlowDoesNothingAndTheFirstRunsToItsEnd) {
    unit->IceSlow(2, 0.5f);
    unit->WaveSlow(5, 0.2f);
    EXPECT_FLOAT_EQ(unit->multipleSpeed, 0.5f);
    // A second slow that had taken hold or been queued would still fill the slot now, since it
    // asks for 5 seconds; the empty slot shows that the first ended alone.
    Seconds(2.1f);
    EXPECT_EQ(unit->enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_FALSE(unit->anim->GetBool("isWaveSlowing"));
}

TEST_F(EffectSlotTest, BurningHurtsEveryFrameAndAUnitThatBurnsToDeathIsHiddenByTheBurning) {
    unit->Burning(1.7f, 2, nullptr);  // truncated: 1 per frame
    Steps(10);
    // Each frame's damage is truncated before it is taken: ten frames cost 10. Truncating the sum
    // of ten times 1.7 would cost 17.
    EXPECT_EQ(unit->currentHealth, 990);
    // Five frames of burning use this up, well inside the ten stepped, while the burning itself
    // still has more than a second to run.
    unit->currentHealth = 5;
    Steps(10);
    EXPECT_TRUE(unit->isDead);
    EXPECT_TRUE(unit->gameObject().activeSelf());  // the body waits for the burning's end
    Seconds(2.1f);
    EXPECT_FALSE(unit->gameObject().activeSelf());
}

TEST_F(EffectSlotTest, AgroBindsTheEnemysSwingToTheHeroAndReleasesIt) {
    auto* melee = unit->gameObject().AddComponent<EnemyMeleeAttack>();
    // Gives the new attack component a frame of its own before the unit is drawn to the hero.
    Steps(1);
    GameObject* hero = MakeObject("hero", {5, 0}, "Player");
    unit->AgroEnemy(2, hero);
    // The target is held in two places, the swing and the unit; both must be set together and both
    // released when the 2 seconds are over.
    EXPECT_EQ(melee->priorityTarget(), hero);
    EXPECT_EQ(unit->agroTarget(), hero);
    Seconds(2.1f);
    EXPECT_EQ(melee->priorityTarget(), nullptr);
    EXPECT_EQ(unit->agroTarget(), nullptr);
    unit->canBeAgro = false;
    unit->AgroEnemy(2, hero);
    EXPECT_EQ(melee->priorityTarget(), nullptr);
}

}  // namespace
