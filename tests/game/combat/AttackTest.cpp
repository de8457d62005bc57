// Melee swings, ranged volleys and throws: their targets, intervals and boosts, in small worlds.
#include <memory>

#include "CombatFixture.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/combat/projectiles/SimpleProjectile.h"
#include "game/core/EventBus.h"
#include "game/core/pools/SpawnSystemHelper.h"

using namespace combat_test;

namespace {

// Swordsman builds an attacker that is ready to swing. The tests drive it by direct calls and
// events, except the last, where walking and animation lead to the swing.
class MeleeTest : public CombatTest {
protected:
    // Returns the attack and leaves the unit of the same object in the unit field, which a second
    // call overwrites. Swapping layer and targets makes a knight that hunts enemies.
    EnemyMeleeAttack* Swordsman(Vector2 at, const char* layer = "Enemy", const char* targets = "Player") {
        BuildScope scope;
        GameObject* o = MakeObject("swordsman", at, layer);
        auto* melee = o->AddComponent<EnemyMeleeAttack>();
        melee->targetLayer = Mask({targets});
        melee->dealDamage = 5;
        // Rules out critical hits, so a swing deals exactly 5.
        melee->criticalPercent = 0;
        melee->radiusCheck = 1;
        unit = o->AddComponent<CountingUnit>();
        return melee;
    }
    CountingUnit* unit = nullptr;
};

// The count here is one, so the first swing takes only a, though all three probes are in reach.
// The priority target comes on top of the count: the second swing hits a again and c as well, and
// b still goes free.
TEST_F(MeleeTest, ASwingHitsUpToItsTargetCountAndThePriorityTargetBesides) {
    EnemyMeleeAttack* melee = Swordsman({0, 0});
    DamageProbe* a = Probe("a", {0.5f, 0});
    DamageProbe* b = Probe("b", {0.6f, 0});
    DamageProbe* c = Probe("c", {0.7f, 0});
    Steps(1);
    melee->Check4Hit();
    EXPECT_EQ(a->hits.size(), 1u);
    EXPECT_TRUE(b->hits.empty());
    EXPECT_TRUE(c->hits.empty());
    const auto& hit = a->hits[0];
    EXPECT_FLOAT_EQ(hit.damage, 5);
    EXPECT_EQ(hit.instigator, &melee->gameObject());
    EXPECT_FLOAT_EQ(hit.timeEffect, 0.5f);
    EXPECT_FALSE(hit.hadWeaponEffect);

    EventBus::RaiseEvent(ArgoAbilityHeroEvent(&c->gameObject(), &melee->gameObject()));
    melee->Check4Hit();
    EXPECT_EQ(a->hits.size(), 2u);
    EXPECT_TRUE(b->hits.empty());
    EXPECT_EQ(c->hits.size(), 1u);
}

TEST_F(MeleeTest, HittingAReturnDamageUnitHurtsTheAttacker) {
    EnemyMeleeAttack* melee = Swordsman({0, 0});
    CountingUnit* thorny = Walker("thorny", {0.5f, -0.5f}, "Player");
    thorny->IsReturnDamage = true;
    thorny->ReturnDamageValue = 7;
    Steps(1);
    // Drops any text from the set-up step, so index 1 below is the returned damage, after the text
    // of the hit itself.
    texts.clear();
    melee->Check4Hit();
    // Both start from 100: the swing takes 5 from the target, and 7 come back to the swordsman.
    EXPECT_EQ(thorny->currentHealth, 95);
    EXPECT_EQ(unit->currentHealth, 93);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].message, "7");
    EXPECT_EQ(texts[1].fontSize, -1);
}

TEST_F(MeleeTest, CriticalSwingShowsCritInRedAboveTheTarget) {
    EnemyMeleeAttack* melee = Swordsman({0, 0});
    melee->criticalPercent = 100;
    DamageProbe* a = Probe("a", {0.5f, 0});
    Steps(1);
    texts.clear();
    melee->Check4Hit();
    ASSERT_EQ(a->hits.size(), 1u);
    // A critical swing deals double: 5 becomes 10.
    EXPECT_FLOAT_EQ(a->hits[0].damage, 10);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].message, "CRIT!");
    EXPECT_EQ(texts[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(texts[0].fontSize, 30);
    EXPECT_EQ(texts[0].localOffset, Vector2(0, 1));
    EXPECT_EQ(texts[0].ownerPosition, Vector2(0.5f, 0));
}

TEST_F(MeleeTest, KnightBoostHalvesTheIntervalUntilItsTimerEnds) {
    EnemyMeleeAttack* melee = Swordsman({0, 0}, "Player", "Enemy");
    melee->meleeRate = 1;
    Steps(1);
    LogCapture log;
    EventBus::RaiseEvent(ChangeBoostUniversalStatusEvent(50, 50, 0, 2, true));
    // 50 percent off an interval of 1 s leaves 0.5 s; 50 percent on top of 5 damage is 7.5, which
    // is cut to 7.
    EXPECT_FLOAT_EQ(melee->meleeRate, 0.5f);
    EXPECT_FLOAT_EQ(melee->dealDamage, 7);
    melee->Action();
    // The readings at 0.45 s and 0.55 s after the swing enclose the new interval of 0.5 s.
    Seconds(0.45f);
    EXPECT_FALSE(melee->AllowAction());
    Seconds(0.1f);
    EXPECT_TRUE(melee->AllowAction());
    // Now 2.15 s after the event, so the 2 s timer has run out and both values are back.
    Seconds(1.6f);
    EXPECT_FLOAT_EQ(melee->meleeRate, 1);
    EXPECT_FLOAT_EQ(melee->dealDamage, 5);
    EXPECT_TRUE(log.Contains("Stop Boost timer = 2"));
    EXPECT_TRUE(log.Contains("Stop Boost"));
}

TEST_F(MeleeTest, HornDebuffSlowsEnemiesAndAnEmptyOffLeavesThem) {
    EnemyMeleeAttack* melee = Swordsman({0, 0});
    Steps(1);
    EventBus::RaiseEvent(ChangeAbilityHornStatusEvent(0, 50, 3, {"Knight"}, true));
    EXPECT_FLOAT_EQ(melee->meleeRate, 1.5f);
    // An off notice that carries 0 takes nothing back, so the interval stays at 1.5 s; the next
    // one carries the same 50 as the on notice and restores 1 s.
    EventBus::RaiseEvent(ChangeAbilityHornStatusEvent(0, 0, 0, {"Knight"}, false));
    EXPECT_FLOAT_EQ(melee->meleeRate, 1.5f);
    EventBus::RaiseEvent(ChangeAbilityHornStatusEvent(0, 50, 0, {"Knight"}, false));
    EXPECT_FLOAT_EQ(melee->meleeRate, 1);
}

std::shared_ptr<const AnimatorController> SwordController() {
    auto c = std::make_shared<AnimatorController>("sword");
    c->AddFloat("speed").AddTrigger("melee").AddTrigger("hit").AddBool("isDead");
    c->AddState("Walk", "Walk", 1.f);
    c->AddState("Attack", "Attack", 0.5f, false)
        .AddEvent(0.2f, "AnimMeleeAttackStart")
        .AddEvent(0.45f, "AnimMeleeAttackEnd");
    c->AddState("Die", "Die", 0.5f, false);
    c->AddTransition("Walk", "Attack").When("melee");
    // Attack does not loop and is left at its end, so both of its events have come before the unit
    // walks again.
    c->AddTransition("Attack", "Walk").AfterExitTime(1.f);
    // Without NotToSelf the death state could start over for as long as isDead stays true.
    c->AddAnyStateTransition("Die").When("isDead").NotToSelf();
    return c;
}

TEST_F(MeleeTest, AWalkingSwordsmanSeesPausesClosesInAndSwingsAtItsRate) {
    Ground(-50, 50, 0);
    DamageProbe* target = Probe("target", {-4, 0.5f});
    CountingUnit* walker = Walker("walker", {0, 0});
    auto* sight = walker->gameObject().AddComponent<CheckTargetHelper>();
    sight->targetLayer = Mask({"Player"});
    // The target is 4 units away, sight reaches 3 and the swing 1, so the walker has to walk, stop
    // at the sight and then close in before it can strike.
    sight->detectDistance = 3;
    sight->width = 0.5f;
    walker->checkTarget = sight;
    auto* melee = walker->gameObject().AddComponent<EnemyMeleeAttack>();
    melee->targetLayer = Mask({"Player"});
    melee->dealDamage = 5;
    melee->criticalPercent = 0;
    melee->radiusCheck = 1;
    walker->meleeAttack = melee;
    walker->attackType = ATTACKTYPE::MELEE;
    walker->walkSpeed = 2;
    walker->gameObject().AddComponent<Animator>(SwordController());
    walker->anim = walker->GetComponent<Animator>();

    // The step limit makes a walker that never sees its target fail the test instead of hanging
    // it.
    ASSERT_TRUE(engine.StepUntil([&] { return walker->enemyState == ENEMYSTATE::IDLE; }, 120, kFrame));
    const float sawAt = Time::time();
    ASSERT_TRUE(engine.StepUntil([&] { return !target->hits.empty(); }, 600, kFrame));
    EXPECT_GT(Time::time() - sawAt, 1.f);  // the pause at first sight
    std::vector<float> times{Time::time()};
    for (int i = 0; i < 3; ++i) {
        // Taken anew in each round, so the wait ends at the next hit and not at an earlier one.
        const size_t before = target->hits.size();
        ASSERT_TRUE(engine.StepUntil([&] { return target->hits.size() > before; }, 300, kFrame));
        times.push_back(Time::time());
    }
    for (size_t i = 1; i < times.size(); ++i) {
        // The small tolerance covers rounding in the frame times; the upper limit shows that no
        // swing is skipped.
        EXPECT_GE(times[i] - times[i - 1], 1.f - 1e-3f);  // more than the rate, to the frame
        EXPECT_LT(times[i] - times[i - 1], 1.1f);
    }
    EXPECT_EQ(walker->enemyState, ENEMYSTATE::ATTACK);
}

class RangeTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        bullet = MakePrefab("bullet", [] {
            GameObject* o = GameObject::Create("bullet");
            o->SetLayer(LayerMask::NameToLayer("Projectile"));
            auto* box = o->AddComponent<BoxCollider2D>();
            box->SetSize({0.2f, 0.2f});
            box->SetIsTrigger(true);
            // Bullets stay where they were fired, so they never reach the target and remain active
            // to be counted.
            o->AddComponent<SimpleProjectile>()->Speed = 0;
            return o;
        });
        GameObject* poolObject = GameObject::Create("pool");
        auto* pool = poolObject->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = {bullet};
        pool->objectsToPreloadTimes = {6};
        BuildScope scope;
        GameObject* o = MakeObject("archer", {0, 0}, "Enemy");
        range = o->AddComponent<EnemyRangeAttack>();
        range->enemyLayer = Mask({"Player"});
        range->bullet = bullet;
        range->damage = 30;
        range->detectDistance = 5;
    }
    // The pool lists its copies by prefab id, unused ones included, so only the active ones are
    // shots.
    int ActiveBullets() {
        int n = 0;
        for (auto& copy : SpawnSystemHelper::instance->instantiatedObjects[bullet->id()])
            if (copy && copy->activeSelf()) ++n;
        return n;
    }
    PrefabRef bullet;
    EnemyRangeAttack* range = nullptr;
};

TEST_F(RangeTest, TheNearestAlongXIsAimedAtTheFirstOfEquals) {
    // Along x the probes are 4, 2 and 2 away; the tie goes to the one made first, at -2, and the
    // archer turns left.
    Probe("far", {4, 0});
    Probe("first", {-2, 1});
    Probe("second", {2, -1});
    Steps(1);
    EXPECT_TRUE(range->CheckPlayer(false));
    EXPECT_EQ(range->targetPoint, Vector3(-2, 1, 0));
    EXPECT_EQ(range->facingDirection, Vector3(-1, 0, 0));
}

TEST_F(RangeTest, AVolleyOfThreeFiresOverPointFourSecondsAndStaysAttackingOneSecondMore) {
    Probe("target", {3, 0});
    range->multiShoot = 3;
    range->multiShootRate = 0.2f;
    Steps(2);
    ASSERT_TRUE(range->CheckPlayer(true));
    range->Action();
    // Fires the first shot at once, and the others follow at 0.2 s and 0.4 s. The readings at 0.1,
    // 0.25 and 0.45 s fall between or after them.
    range->Shoot(true);
    EXPECT_EQ(ActiveBullets(), 1);
    Seconds(0.1f);
    EXPECT_EQ(ActiveBullets(), 1);
    Seconds(0.15f);
    EXPECT_EQ(ActiveBullets(), 2);
    Seconds(0.2f);
    EXPECT_EQ(ActiveBullets(), 3);
    Seconds(0.9f);  // 0.95 s after the last shot
    EXPECT_TRUE(range->isAttacking);
    // This makes 1.45 s in all, just past the end of the attack at 0.4 + 1 = 1.4 s.
    Seconds(0.1f);
    EXPECT_FALSE(range->isAttacking);
    for (auto& copy : SpawnSystemHelper::instance->instantiatedObjects[bullet->id()]) {
        const auto* shot = copy->GetComponent<SimpleProjectile>();
        // Copies without an owner were never fired: three of the six preloaded.
        if (!shot->Owner) continue;
        EXPECT_EQ(shot->Owner.get(), &range->gameObject());
        // Damage varies by up to a tenth around 30, hence 27 to 33.
        EXPECT_GE(shot->NewDamage, 27.f);
        EXPECT_LE(shot->NewDamage, 33.f);
        EXPECT_EQ(shot->Direction, Vector2::right());
    }
}

TEST_F(CombatTest, AThrowerThatOnlyAttacksTheFortressIgnoresKnightsAndArchers) {
    // This hook decides what counts as the fortress, here by object name.
    CombatFeedback::isFortress = [](const GameObject& o) { return o.name() == "fortress"; };
    GameObject* o = MakeObject("thrower", {0, 0}, "Enemy");
    auto* thrower = o->AddComponent<EnemyThrowAttack>();
    thrower->targetPlayer = Mask({"Player"});
    Probe("knight", {2, 0});
    Probe("archer", {3, 0});
    Steps(1);
    EXPECT_FALSE(thrower->CheckPlayer());
    // With the flag off the same two probes are found, which shows that the flag alone had ruled
    // them out and not range or layer.
    thrower->onlyAttackTheFortrest = false;
    EXPECT_TRUE(thrower->CheckPlayer());
    thrower->onlyAttackTheFortrest = true;
    Probe("fortress", {4, 0});
    Steps(1);
    EXPECT_TRUE(thrower->CheckPlayer());
}

}  // namespace
