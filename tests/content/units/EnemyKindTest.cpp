// The ten enemy kinds as content: skeletons with every animation, controllers with what the
// walking unit drives, prefabs that live headless and fight, and the enemy skeleton table.
#include <gtest/gtest.h>

#include <string>


#include "content/units/EffectIndicator.h"
#include "content/units/EnemyKinds.h"
#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/boosts/UIBaffDebaffIndikator.h"
#include "game/combat/enemies/EnemyMeleeAttack.h"
#include "game/combat/enemies/EnemyRangeAttack.h"
#include "game/combat/enemies/EnemyThrowAttack.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"
#include "game/core/CombatFeedback.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/core/ICanTakeDamage.h"

namespace {

using namespace engine;
using content::EnemyKind;
using content::EnemyKinds;
// Takes the enemy kinds from table row to fighting unit. The first tests check the data: rows,
// skeletons, body sizes and animator controllers. The fixture tests then instantiate prefabs in a
// live engine and step it by this fixed frame time, so a step count converts directly to seconds,
// 60 steps being one. Some drive the animator's parameters by hand, one lets a goblin walk and
// strike by itself, and the last follows an effect icon from appearance to removal.
constexpr float kFrame = 1.f / 60.f;

// These are the skeleton's lower-case names; the controller states that play them are capitalised,
// so state "Die" plays "die".
const char* const kAnimations[] = {"idle", "walk", "attack", "hit", "stun", "die", "spawn"};

// Gives the event name that an attack of this type must fire first. NONE falls through to an empty
// view, which no real event name would equal.
std::string_view EventOf(game::ATTACKTYPE attack) {
    switch (attack) {
        case game::ATTACKTYPE::MELEE: return game::SmartEnemyGrounded::AnimMeleeAttackStart;
        case game::ATTACKTYPE::RANGE: return game::SmartEnemyGrounded::AnimShoot;
        case game::ATTACKTYPE::THROW: return game::SmartEnemyGrounded::AnimThrow;
        case game::ATTACKTYPE::NONE: break;
    }
    return {};
}

// Row position and EnemyID must agree because both are used as keys: tests here pick rows by index
// and prefabs by id, expecting the same kind.
TEST(EnemyKindTable, EachRowSitsAtItsIdAndNamesEverythingItsUnitNeeds) {
    for (size_t i = 0; i < content::kEnemyKinds.size(); ++i) {
        const EnemyKind& k = content::kEnemyKinds[i];
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.EnemyID, static_cast<int>(i));  // the spawner maps EnemyID n to the n-th row
        EXPECT_FALSE(k.name.empty());
        EXPECT_FALSE(k.prefabName.empty());
        EXPECT_NE(k.buildSkeleton, nullptr);
        EXPECT_GE(k.multiShoot, 1);
    }
}

TEST(EnemySkeletons, EveryKindHasEveryAnimationWithSensibleLengths) {
    for (const EnemyKind& k : EnemyKinds()) {
        SCOPED_TRACE(k.name);
        const auto skeleton = content::EnemySkeleton(k.EnemyID);
        ASSERT_TRUE(skeleton);
        for (const char* name : kAnimations) {
            const SkeletonAnimationData* a = skeleton->FindAnimation(name);
            ASSERT_NE(a, nullptr) << name;
            EXPECT_GT(a->duration, 0.2f) << name;
            EXPECT_LT(a->duration, 1.7f) << name;
        }
        // Death has a tighter range than the general 0.2 to 1.7 seconds above, and unlike that one
        // it includes its end points.
        const float die = skeleton->FindAnimation("die")->duration;
        EXPECT_GE(die, 0.6f);
        EXPECT_LE(die, 1.0f);
        EXPECT_GT(k.strikeTime, 0.1f);
        // The strike must come strictly before the attack ends: with an attack of 0.5 seconds, a
        // strike at 0.5 fails and one at 0.4 passes.
        EXPECT_LT(k.strikeTime, skeleton->FindAnimation("attack")->duration);
    }
}

TEST(EnemySkeletons, SilhouettesDifferInSize) {
    // Widest and tallest body boxes of the cast: a golem dwarfs a goblin, a slime is wider than tall.
    const auto& kinds = EnemyKinds();
    // The rows are picked by index, so moving a kind in the table changes what is compared. The
    // limits are ratios: were the goblin 1 unit tall, the golem would have to exceed 1.6.
    EXPECT_GT(kinds[4].bodySize.y, 1.6f * kinds[0].bodySize.y);
    EXPECT_GT(kinds[4].bodySize.x, 2.f * kinds[0].bodySize.x);
    EXPECT_GT(kinds[8].bodySize.x, kinds[8].bodySize.y);
    EXPECT_GT(kinds[2].bodySize.x, kinds[2].bodySize.y);
    EXPECT_GT(kinds[6].hover, 1.f);  // the bat flies
    EXPECT_GT(kinds[7].hover, 0.5f);
}

TEST(EnemyControllers, CarryWhatTheWalkingUnitDrives) {
    const char* const floats[] = {"speed"};
    // "isStunning" and "isStuning" are separate parameters and both must exist. The animator test
    // further down holds the stun through "isStuning".
    const char* const bools[] = {"isRunning", "isStunning", "isDead", "isStuning", "isFreezing"};
    const char* const triggers[] = {"spawn", "hit", "melee", "shoot", "throw", "stun"};
    for (const EnemyKind& k : EnemyKinds()) {
        SCOPED_TRACE(k.name);
        const auto controller = content::EnemyController(k.EnemyID);
        ASSERT_TRUE(controller);
        // Name and type must both match, so a Bool called "hit" does not pass for a Trigger. The
        // sign test runs first and keeps a negative index from reaching the parameter list.
        auto has = [&](const char* name, AnimatorParameterType type) {
            const int i = controller->FindParameter(name);
            return i >= 0 && controller->parameters()[static_cast<size_t>(i)].type == type;
        };
        for (const char* p : floats) EXPECT_TRUE(has(p, AnimatorParameterType::Float)) << p;
        for (const char* p : bools) EXPECT_TRUE(has(p, AnimatorParameterType::Bool)) << p;
        for (const char* p : triggers) EXPECT_TRUE(has(p, AnimatorParameterType::Trigger)) << p;
        // The comparison is exact: the controller's length for the Die state must be the
        // skeleton's own duration, not a rounded copy of it.
        EXPECT_EQ(controller->ClipLength("Die"), content::EnemySkeleton(k.EnemyID)->FindAnimation("die")->duration);

        const AnimatorStateData& attack = controller->state(controller->FindState("Attack"));
        // Calling front() on an empty vector is undefined, so the test stops here if the attack
        // has no events.
        ASSERT_FALSE(attack.events.empty());
        EXPECT_EQ(attack.events.front().function, EventOf(k.attackType));
        EXPECT_FLOAT_EQ(attack.events.front().time, k.strikeTime);
        // A melee swing is a window with a start and an end event. The end must fall before the
        // state's length runs out, inside the attack itself.
        if (k.attackType == game::ATTACKTYPE::MELEE) {
            ASSERT_EQ(attack.events.size(), 2u);
            EXPECT_EQ(attack.events[1].function, game::SmartEnemyGrounded::AnimMeleeAttackEnd);
            EXPECT_LT(attack.events[1].time, attack.length);
        }
    }
}

// The test framework builds a new fixture object for each test, so each one starts with its own
// engine and no units from the one before.
class EnemyPrefabTest : public ::testing::Test {
protected:
    Engine engine;
};

// Puts every kind into one engine, checks its components against its table row, then plays idle
// and death through the animator. Units stay in the scene as the loop goes on, so they are placed
// 3 apart by id: id 4 stands at x = 12.
TEST_F(EnemyPrefabTest, EachKindBuildsHeadlessAndDiesThroughItsAnimator) {
    for (const EnemyKind& k : EnemyKinds()) {
        SCOPED_TRACE(k.name);
        const PrefabRef prefab = content::EnemyPrefab(k.EnemyID);
        ASSERT_TRUE(prefab);
        EXPECT_EQ(prefab, content::EnemyPrefab(k.EnemyID));  // one identity for the pools
        GameObject* unit = Instantiate(prefab, Vector3{static_cast<float>(k.EnemyID) * 3.f, 0, 0}, Quaternion::identity());
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->layer(), LayerMask::NameToLayer("Enemy"));
        auto* walker = unit->GetComponent<game::SmartEnemyGrounded>();
        ASSERT_NE(walker, nullptr);
        EXPECT_EQ(walker->attackType, k.attackType);
        auto* body = unit->GetComponent<BoxCollider2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isTrigger());
        ASSERT_NE(unit->GetComponent<Rigidbody2D>(), nullptr);
        EXPECT_EQ(unit->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Kinematic);
        // Each line compares presence with the attack type in both directions, so a kind must
        // carry its own attack component and neither of the other two.
        EXPECT_EQ(unit->GetComponent<game::EnemyMeleeAttack>() != nullptr, k.attackType == game::ATTACKTYPE::MELEE);
        EXPECT_EQ(unit->GetComponent<game::EnemyRangeAttack>() != nullptr, k.attackType == game::ATTACKTYPE::RANGE);
        EXPECT_EQ(unit->GetComponent<game::EnemyThrowAttack>() != nullptr, k.attackType == game::ATTACKTYPE::THROW);
        if (auto* range = unit->GetComponent<game::EnemyRangeAttack>()) {
            EXPECT_TRUE(range->bullet);
        }
        if (auto* thrower = unit->GetComponent<game::EnemyThrowAttack>()) {
            EXPECT_TRUE(thrower->_throwObject);
        }

        auto* animator = unit->GetComponent<Animator>();
        auto* skeleton = unit->GetComponentInChildren<SkeletonAnimation>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(skeleton, nullptr);
        engine.Step(2, kFrame);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
        // Track 0 may be empty, so it is checked once before its animation name is read here and
        // again after death.
        ASSERT_NE(skeleton->animationState().GetCurrent(0), nullptr);
        EXPECT_EQ(skeleton->animationState().GetCurrent(0)->animationName(), "idle");

        animator->SetBool("isDead", true);
        engine.Step(2, kFrame);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Die"));
        EXPECT_EQ(skeleton->animationState().GetCurrent(0)->animationName(), "die");
        // "isDead" is still true at this point, so the trigger arrives while the unit is in Die
        // and must not pull it out.
        animator->SetTrigger("hit");
        engine.Step(2, kFrame);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Die"));  // nothing leaves death
    }
}

// Walks one goblin's animator through a chain of states in which each step relies on the one
// before. "speed" stays at 1 from its first write, which is why finished attacks and stuns return
// to Walk and not to Idle.
TEST_F(EnemyPrefabTest, TheAnimatorFollowsSpeedHitsStunsAndAttacks) {
    GameObject* unit = Instantiate(content::EnemyPrefab(0), Vector3{}, Quaternion::identity());
    auto* animator = unit->GetComponent<Animator>();
    auto* skeleton = unit->GetComponentInChildren<SkeletonAnimation>();
    auto state = [&] { return std::string(animator->GetCurrentAnimatorStateInfo().name); };
    // Reads track 0 without a null check, so it may be called only once an animation is playing;
    // the steps before its first use see to that.
    auto playing = [&] { return std::string(skeleton->animationState().GetCurrent(0)->animationName()); };
    // The walking unit writes "speed" every frame; here the test drives the parameters alone.
    unit->GetComponent<game::SmartEnemyGrounded>()->SetEnabled(false);
    engine.Step(2, kFrame);
    animator->SetFloat("speed", 1.f);
    engine.Step(1, kFrame);
    EXPECT_EQ(state(), "Walk");
    EXPECT_EQ(playing(), "walk");
    animator->SetTrigger("hit");
    engine.Step(1, kFrame);
    EXPECT_EQ(state(), "Hit");
    animator->SetTrigger("melee");
    engine.Step(1, kFrame);
    EXPECT_EQ(state(), "Attack");  // an attack cuts a flinch short
    animator->SetTrigger("hit");   // a hit during the swing is dropped ...
    // Sixty steps are one second, enough for the swing to finish before the state is read.
    engine.Step(60, kFrame);
    EXPECT_EQ(state(), "Walk");  // ... so the finished swing goes back to walking
    animator->SetBool("isStuning", true);
    engine.Step(1, kFrame);
    EXPECT_EQ(state(), "Stun");
    EXPECT_EQ(playing(), "stun");
    engine.Step(60, kFrame);
    EXPECT_EQ(state(), "Stun");  // held while the effect lasts
    animator->SetBool("isStuning", false);
    engine.Step(2, kFrame);
    EXPECT_EQ(state(), "Walk");
}

/// Records what reaches it.
struct Target : Component, game::ICanTakeDamage {
    // A running total over all hits, so the test can ask whether anything landed without depending
    // on how many swings fit into its time.
    float damage = 0;
    void TakeDamage(float d, Vector2, Vector2, GameObject*, game::BODYPART, float, const game::WeaponEffect*,
                    game::WEAPON_EFFECT) override {
        damage += d;
    }
};

// Plays out a whole fight without touching the animator: the unit has to find its target, walk to
// it and deal damage through the normal attack path.
TEST_F(EnemyPrefabTest, AGoblinWalksUpToAKnightAndHitsIt) {
    GameObject* managerObject = GameObject::Create("GameManager");
    auto* manager = managerObject->AddComponent<game::GameManager>();
    engine.Step(1, kFrame);
    // The manager gets one step to start up before the state changes to Playing, and the goblin is
    // created only after that.
    manager->SetState(game::GameState::Playing);

    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->transform().SetPosition({0, -1, 0});
    // The box is 2 high and centred at y = -1, so its top lies at y = 0, the height the goblin is
    // later expected to keep. It spans x from -20 to 20, well past both fighters.
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 2});
    GameObject* knight = GameObject::Create("Knight");
    knight->SetLayer(LayerMask::NameToLayer("Player"));
    knight->transform().SetPosition({-2.5f, 0.5f, 0});
    // With a height of 1 and a centre at y = 0.5 the knight stands on the ground's top. Its right
    // edge is at -2.5 + 0.3 = -2.2, leaving the goblin, which starts at x = 1, more than the one
    // unit it must cover.
    knight->AddComponent<BoxCollider2D>()->SetSize({0.6f, 1});
    knight->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* target = knight->AddComponent<Target>();

    GameObject* goblin = Instantiate(content::EnemyPrefab(0), Vector3{1, 0, 0}, Quaternion::identity());
    auto* walker = goblin->GetComponent<game::SmartEnemyGrounded>();
    walker->SetMeleeAttackParams(10, 0, 1);
    const float startX = goblin->transform().position().x;
    // This makes 360 steps, or six seconds, to cover both the walk and at least one swing.
    engine.Step(60 * 6, kFrame);
    EXPECT_LT(goblin->transform().position().x, startX - 1.f);  // it walked left
    EXPECT_NEAR(goblin->transform().position().y, 0, 0.05f);    // on the ground
    EXPECT_GT(target->damage, 0);                              // and its swings landed
}

TEST(EnemySkeletonTable, MapsEveryKindToItsPrefabAndCategory) {
    // This test does not use the fixture, so it creates an engine of its own before it builds the
    // table and prefabs.
    Engine engine;
    const auto table = content::BuildEnemySkeletonSO();
    ASSERT_EQ(table->_enemies.size(), EnemyKinds().size());
    for (const EnemyKind& k : EnemyKinds()) {
        const game::EnemySkeletonData* entry = table->TryGetEnemyFromList(k.EnemyID);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->EnemyID, k.EnemyID);
        EXPECT_EQ(entry->EnemyLevelSO, k.category);
        ASSERT_EQ(entry->SkeletonTemplates.size(), 1u);
        // The table must hold the same prefab reference that EnemyPrefab returns, not a second
        // build of the same kind.
        EXPECT_EQ(entry->SkeletonTemplates[0], content::EnemyPrefab(k.EnemyID));
    }
    // Ids run from 0 to 9, so these are the nearest ones outside on either side; both must give an
    // empty reference.
    EXPECT_FALSE(content::EnemyPrefab(10));
    EXPECT_FALSE(content::EnemyPrefab(-1));
}

}  // namespace

namespace {

TEST_F(EnemyPrefabTest, AnEffectOnAUnitShowsItsIconOverTheUnitUntilItEnds) {
    // The indicators are bound before the unit is created and before any effect is applied to it.
    content::units::BindEffectIndicators();
    GameObject* unit = Instantiate(content::EnemyPrefab(0), Vector3{}, Quaternion::identity());
    auto* indicator = unit->GetComponentInChildren<game::UIBaffDebaffIndikator>(true);
    ASSERT_NE(indicator, nullptr);
    // The indicator needs one entry for each effect name the enemy can report, so a name added on
    // one side alone fails here.
    ASSERT_EQ(indicator->typeEffect.size(), game::Enemy::IndicatorNames.size());
    engine.Step(1, kFrame);
    // activeSelf is the icon's own flag, so the answer does not depend on whether its parents are
    // active.
    auto shown = [&](std::string_view name) { return indicator->Icon(name)->activeSelf(); };
    unit->GetComponent<game::Enemy>()->Poison(1, 1, 0.3f);
    engine.Step(1, kFrame);
    EXPECT_TRUE(shown("Poison"));
    EXPECT_FALSE(shown("Stun"));
    // Ninety steps are 1.5 seconds, by which time the poison must have ended and taken its icon
    // away.
    engine.Step(90, kFrame);
    EXPECT_FALSE(shown("Poison"));
    // The hooks are cleared through a static call, not by the fixture, so the test has to do it
    // before it ends.
    game::CombatFeedback::ClearHooks();
}

}  // namespace
