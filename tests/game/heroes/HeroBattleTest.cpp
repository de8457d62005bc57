// Heroes on a small battlefield: the state machine, the abilities and the spear's flight.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/combat/CombatFixture.h"
#include "game/core/EventBus.h"
#include "game/core/events/BoostShieldHeroEvent.h"
#include "game/heroes/HeroAbilities.h"
#include "game/heroes/HeroAbilitySpawnObj.h"
#include "game/heroes/HeroView.h"

namespace {

using namespace combat_test;

// Records boost events in the order they arrive. It subscribes for its own lifetime, so a test
// declares it before the action it watches, and the destructor keeps the bus from holding a
// pointer to a journal that has gone.
struct BoostJournal : IEventSubscriber<BoostShieldHeroEvent> {
    BoostJournal() { EventBus::RegisterTo<BoostShieldHeroEvent>(this); }
    ~BoostJournal() override { EventBus::UnregisterFrom<BoostShieldHeroEvent>(this); }
    void OnEvent(BoostShieldHeroEvent e) override { events.push_back(e); }
    std::vector<BoostShieldHeroEvent> events;
};

class HeroBattleTest : public CombatTest {
protected:
    // Put back here rather than in the tests, so that an ASSERT that leaves a test early cannot
    // leave time standing still for the next one.
    void TearDown() override {
        Time::SetTimeScale(1);
        CombatTest::TearDown();
    }
    static HeroInfo Info(float speed, float walkSpan, float attackSpan, bool waitForEnemy = false) {
        HeroInfo info;
        info.Name = "Hero";
        info.HP = 300;
        info.Speed = speed;
        info.WalkSpan = walkSpan;
        info.AttackSpan = attackSpan;
        info.WaitUntilFirstEnemy = waitForEnemy;
        return info;
    }
    /// A hero without a body or trigger, started in `initial`.
    HeroView* Hero(const HeroInfo& info, HeroState initial) {
        GameObject* o = MakeObject("hero", {0, 0}, "Player");
        auto* hero = o->AddComponent<HeroView>();
        // Set before Init, which starts the state machine.
        hero->_heroInitialState = initial;
        hero->Init(info);
        return hero;
    }
    static HeroState StateOf(HeroView* hero) { return hero->GetStateMachine().CurrentState()->Statetype(); }
    /// A spear template like the content's: a small trigger on a kinematic body.
    static engine::PrefabRef SpearTemplate() {
        // The builder runs for each spear thrown. The body is kinematic, so gravity does not pull
        // the spear down, and the box is a trigger, so it passes through what it hits.
        return std::make_shared<Prefab>("Spear", [] {
            GameObject* o = MakeObject("Spear", {0, 0}, "Player");
            o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            AddBox(o, {0.6f, 0.2f}, true);
            o->AddComponent<HeroAbilitySpawnObj>()->nameObject = "Spear";
            return o;
        });
    }
};

// Idle lasts 0.5 seconds, so the attack is on at 0.6. It lasts 0.3 and ends at about 0.8, which
// leaves the check at 1.0 well inside the next idle span.
TEST_F(HeroBattleTest, AHeroWithSpeedZeroStandsAndReturnsToMoveAfterEachAttack) {
    HeroView* hero = Hero(Info(0, 0.5f, 0.3f), HeroState::Move);
    EXPECT_EQ(StateOf(hero), HeroState::Idle) << "a move without speed becomes idle at once";
    Seconds(0.6f);
    EXPECT_EQ(StateOf(hero), HeroState::Attack);
    EXPECT_TRUE(hero->Model().DidAttack());
    Seconds(0.4f);
    EXPECT_EQ(StateOf(hero), HeroState::Idle) << "the attack went to Move, which went to Idle";
}

TEST_F(HeroBattleTest, WaitingForTheFirstEnemyTheHeroNeverAttacksAlone) {
    HeroView* hero = Hero(Info(60, 0.2f, 0.2f, true), HeroState::Idle);
    // Five seconds are 25 spans of 0.2, so a hero whose wait were ignored would have attacked long
    // before.
    Seconds(5);
    EXPECT_EQ(StateOf(hero), HeroState::Idle);
    EXPECT_FALSE(hero->Model().DidAttack());
}

TEST_F(HeroBattleTest, NothingAdvancesWhileTheGameStandsStill) {
    GameObject* o = MakeObject("hero", {0, 0}, "Player");
    auto* body = o->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* hero = o->AddComponent<HeroView>();
    hero->_rb = body;
    hero->Init(Info(60, 1, 1));
    Steps(10);
    EXPECT_GT(body->velocity().x, 0) << "the hero walks toward the enemies, who come from the right";
    // The end of the span is a point in game time, so it has to stay the same while that time
    // stands still.
    const float spanEnd = hero->GetStateMachine().CurrentState()->targetTime();

    Time::SetTimeScale(0);
    // Three times the walk span of one second; a timer on unscaled time would have reached the
    // attack by now.
    Seconds(3);
    EXPECT_EQ(StateOf(hero), HeroState::Move);
    EXPECT_EQ(body->velocity().x, 0) << "a moving hero stops";
    EXPECT_FLOAT_EQ(hero->GetStateMachine().CurrentState()->targetTime(), spanEnd);
    Time::SetTimeScale(1);
    Seconds(1.1f);
    EXPECT_EQ(StateOf(hero), HeroState::Attack);
}

// The attack begins at about 0.1 seconds and runs for a full second, so at 0.2 it has most of its
// span left. A restart would show as another state object or a later end.
TEST_F(HeroBattleTest, AnEnemyArrivingDuringAnAttackDoesNotRestartIt) {
    HeroView* hero = Hero(Info(60, 0.1f, 1), HeroState::Move);
    Seconds(0.2f);
    ASSERT_EQ(StateOf(hero), HeroState::Attack);
    const CharacterState* attack = hero->GetStateMachine().CurrentState();
    const float spanEnd = attack->targetTime();
    hero->TriggerMove(true);
    EXPECT_EQ(hero->GetStateMachine().CurrentState(), attack);
    EXPECT_FLOAT_EQ(hero->GetStateMachine().CurrentState()->targetTime(), spanEnd);
    hero->TriggerMove(false);
    EXPECT_EQ(StateOf(hero), HeroState::Attack) << "an enemy's death leaves the attack to run out";
}

// The fraction of the damage is dropped: 300 - 7 = 293. The second hit is larger than what remains
// and puts the hero out of the scene. The single event belongs to the fall, so the first hit sent
// none.
TEST_F(HeroBattleTest, ADamageOfSevenPointNineRemovesSevenAndAFallenHeroEndsItsBoost) {
    BoostJournal boosts;
    HeroView* hero = Hero(Info(60, 1, 1), HeroState::Idle);
    hero->TakeDamage(7.9f, {}, {}, nullptr, BODYPART::NONE, 0, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_EQ(hero->currentHealth, 293);
    hero->TakeDamage(400, {}, {}, nullptr, BODYPART::NONE, 0, nullptr, WEAPON_EFFECT::NONE);
    EXPECT_FALSE(hero->gameObject().activeSelf());
    ASSERT_EQ(boosts.events.size(), 1u);
    EXPECT_FALSE(boosts.events[0].IsActiveBoost);
    EXPECT_EQ(boosts.events[0].KnightSpawnDelay, 99);
}

TEST_F(HeroBattleTest, ASpearOfTwoZonesFliesFourPointTwoUnits) {
    HeroAbilityTrowSpear& spear = *MakeObject("thrower", {0, 0}, "Player")->AddComponent<HeroAbilityTrowSpear>();
    spear.spearTemplate = SpearTemplate();
    // One entry for each hero level; the throw below is at level 1 and takes the first, two zones.
    spear.countZoneFlySpear = {2, 3, 4};
    spear.ApplyingAbilityEffect(nullptr, {0, 1, 0}, nullptr, 1);
    Steps(1);
    Ref<GameObject> flying = GameObject::Find("Spear");
    ASSERT_TRUE(flying);
    float lastX = 0;
    // The reference turns empty when the spear is destroyed, so lastX keeps the last position it
    // had alive. The frame limit ends the loop if it never goes.
    for (int frame = 0; flying && frame < 600; ++frame) {
        lastX = flying->transform().position().x;
        Steps(1);
    }
    EXPECT_LE(lastX, 4.2f + 0.001f) << "it lives while it has not passed its end";
    // The lower bound allows for one frame's flight at 4 units per second, as the last position
    // seen may be that far short of the end.
    EXPECT_GT(lastX, 4.2f - 4 * kFrame - 0.001f) << "and ends on the first frame past it";
}

// The enemies stand still on the spear's path. Each must lose exactly 60, the damage at level 2:
// the first hit may not stop the spear, and no enemy may be hit twice while it passes through.
TEST_F(HeroBattleTest, ASpearHurtsEachEnemyItPassesWithTheLevelsDamage) {
    Ground(-20, 20, 0);
    auto* first = Walker("first", {2, 0});
    auto* second = Walker("second", {4, 0});
    for (auto* unit : {first, second}) unit->walkSpeed = unit->defaultWalkSpeed = 0;
    HeroAbilityTrowSpear& spear = *MakeObject("thrower", {0, 0}, "Player")->AddComponent<HeroAbilityTrowSpear>();
    spear.spearTemplate = SpearTemplate();
    Steps(2);
    spear.ApplyingAbilityEffect(nullptr, {0, 0.5f, 0}, nullptr, 2);
    Seconds(3);
    EXPECT_EQ(first->currentHealth, first->health - 60);
    EXPECT_EQ(second->currentHealth, second->health - 60);
}

TEST_F(HeroBattleTest, AFireballLeavesItsBlastWhereItHurtsAndNowhereElse) {
    Ground(-20, 20, 0);
    auto* enemy = Walker("enemy", {3, 0});
    enemy->walkSpeed = enemy->defaultWalkSpeed = 0;
    HeroAbilityFireBall& fire = *MakeObject("wizard", {0, 0}, "Player")->AddComponent<HeroAbilityFireBall>();
    fire.fireBallTemplate = std::make_shared<Prefab>("FireBall", [] {
        GameObject* o = MakeObject("FireBall", {0, 0}, "Player");
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        AddBox(o, {0.4f, 0.4f}, true);
        auto* flight = o->AddComponent<HeroAbilitySpawnObj>();
        flight->nameObject = "FireBall";
        flight->MoveToAllZone = true;
        // A second template, made where the ball hits. Finding an object of this name is how the
        // test sees that a blast took place.
        flight->impactTemplate = std::make_shared<Prefab>("Blast", [] { return GameObject::Create("Blast"); });
        return o;
    });
    Steps(2);
    fire.ApplyingAbilityEffect(nullptr, {0, 0.5f, 0}, nullptr, 1);
    Seconds(0.2f);
    EXPECT_FALSE(GameObject::Find("Blast")) << "no blast on the way";
    Seconds(1);
    Ref<GameObject> blast = GameObject::Find("Blast");
    ASSERT_TRUE(blast);
    // The centre of the ball stops short of the enemy at 3 by the enemy's half width of 0.5 and
    // its own of 0.2, at about 2.3. The tolerance leaves room for the distance flown between
    // frames.
    EXPECT_NEAR(blast->transform().position().x, 3 - 0.5f - 0.2f, 0.3f) << "where the ball met the enemy";
    EXPECT_EQ(enemy->currentHealth, enemy->health - 60);
}

// The first enemy given becomes the target, and later calls strike it whichever collider they
// bring: 100 - 3 * 10 = 70. The call with damage 100 brings b but still kills a, and only the one
// after it reaches b.
TEST_F(HeroBattleTest, TheStrikeSticksToItsTargetUntilItDies) {
    BoostJournal boosts;
    Ground(-20, 20, 0);
    auto* a = Walker("a", {2, 0});
    auto* b = Walker("b", {3, 0});
    auto* c = Walker("c", {4, 0});
    for (auto* unit : {a, b, c}) {
        unit->health = unit->currentHealth = 100;
        unit->walkSpeed = unit->defaultWalkSpeed = 0;
    }
    Steps(2);
    auto& strike = *MakeObject("swordsman", {0, 0}, "Player")->AddComponent<HeroAbilityHPBoostAndSpawn>();
    strike.damage = 10;
    auto collider = [](Enemy* unit) { return unit->gameObject().GetComponent<Collider2D>(); };
    for (auto* unit : {a, b, c}) strike.ApplyingAbilityEffect(collider(unit), {}, nullptr, 3);
    EXPECT_EQ(a->currentHealth, 70) << "three enemies in one attack are three strikes on the target";
    EXPECT_EQ(b->currentHealth, 100);
    strike.damage = 100;
    strike.ApplyingAbilityEffect(collider(b), {}, nullptr, 1);
    ASSERT_TRUE(a->IsDead());
    strike.ApplyingAbilityEffect(collider(b), {}, nullptr, 1);
    EXPECT_EQ(b->currentHealth, 0) << "after the target's death the next enemy given is struck";
    // Each of the five calls sends one event. The last is a level 1 call, so it adds 10 health,
    // yet it still carries the triple spawn flag from the level 3 calls.
    ASSERT_EQ(boosts.events.size(), 5u);
    EXPECT_TRUE(boosts.events.back().IsTripleSpawnActivate) << "level 3 once announces triple spawn for good";
    EXPECT_EQ(boosts.events.back().ValueAddHealth, 10);
}

TEST_F(HeroBattleTest, ATargetGoneBeforeTheBlowLandsIsNotStruck) {
    Ground(-20, 20, 0);
    auto* a = Walker("a", {2, 0});
    Steps(2);
    auto& strike = *MakeObject("swordsman", {0, 0}, "Player")->AddComponent<HeroAbilityHPBoostAndSpawn>();
    // This call makes the unit the remembered target; it is then destroyed, and the step completes
    // its removal. The next call brings no collider, so the ability must let go of the old target
    // and end with none.
    strike.ApplyingAbilityEffect(a->gameObject().GetComponent<Collider2D>(), {}, nullptr, 1);
    Destroy(&a->gameObject());
    Steps(1);
    strike.ApplyingAbilityEffect(nullptr, {}, nullptr, 1);
    EXPECT_FALSE(strike.currentEnemy);

    auto* taunted = Walker("b", {3, 0});
    auto* tauntCollider = taunted->gameObject().GetComponent<Collider2D>();
    auto& taunt = *MakeObject("taunter", {0, 0}, "Player")->AddComponent<HeroAbilityAgro>();
    Steps(2);
    // Here the unit still exists but is inactive when the taunt receives its collider. The steps
    // after it give any delayed part of the taunt time to run.
    taunted->gameObject().SetActive(false);
    taunt.ApplyingAbilityEffect(tauntCollider, {}, &taunt.gameObject(), 1);
    Steps(5);
    SUCCEED() << "a taunt on a unit that left the field does not crash";
}

}  // namespace
