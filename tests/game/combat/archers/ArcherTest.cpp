/*
 * Checks an archer that picks the nearest enemy, works out a launch angle and fires arrows from a
 * pool, with a real engine stepped frame by frame. The fixture fills the pool from the same arrow
 * template it gives to its archers and sets the game to playing. Most tests then place an archer
 * and enemies, step, and read the outcome from the damage the enemies recorded or from the
 * archer's last shot time, whose changes mark the shots. The aiming maths is called directly,
 * without stepping. Services and hooks are shared between tests, so they are reset around each
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/archers/Player_Archer.h"
#include "game/combat/projectiles/ArrowProjectile.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/SaveManager.h"
#include "game/core/events/ChangeBoostUniversalStatusEvent.h"
#include "game/core/pools/SpawnSystemHelper.h"

using namespace game;

namespace {

/// Something on the enemy layer that counts the arrows it takes.
class Dummy : public engine::Component, public ICanTakeDamage {
public:
    void TakeDamage(float damage, engine::Vector2, engine::Vector2, engine::GameObject*, BODYPART, float,
                    const WeaponEffect*, WEAPON_EFFECT) override {
        // Only the damage is kept. The dummy has no health and never dies, so it remains a target
        // until the test removes it.
        hits.push_back(damage);
    }
    std::vector<float> hits;
};

engine::PrefabRef ArrowTemplate() {
    return engine::MakePrefab("Arrow", [] {
        engine::GameObject* o = engine::GameObject::Create("Arrow");
        o->SetLayer(engine::LayerMask::NameToLayer("Projectile"));
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0);
        auto* projectile = o->AddComponent<ArrowProjectile>();
        // Arrows strike the Enemy layer alone, so they pass the archer, which is on the Player
        // layer, as they leave.
        projectile->LayerCollision = engine::LayerMask::GetMask({"Enemy"});
        engine::GameObject::Create("head", &o->transform())->transform().SetLocalPosition({0.4f, 0, 0});
        return o;
    });
}

/// A battle with the game playing, the general pool holding arrows, and helpers to place an
/// archer and enemies.
class ArcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hooks are static and would otherwise carry over from a test that ran earlier in the
        // same process.
        CombatFeedback::ClearHooks();
        engine::Physics2D::SetGravity({0, -9.81f});
        engine::GameObject* core = engine::GameObject::Create("Core");
        core->AddComponent<SaveManager>()->MyData.FirstOpenApp = true;
        manager = core->AddComponent<GameManager>();
        auto* pool = engine::GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = {arrowTemplate};
        // The two lists go together by position: eight copies of the first and only prefab.
        pool->objectsToPreloadTimes = {8};
        // A frame runs before the state changes, so that the core objects and the pool have
        // started by the time the game is playing.
        engine.Step(1, kFrame);
        manager->SetState(GameState::Playing);
    }
    void TearDown() override { GameServices::Reset(); }

    Player_Archer& MakeArcher(engine::Vector2 at, bool facingRight = true) {
        engine::BuildScope scope;
        engine::GameObject* o = engine::GameObject::Create("Archer");
        o->SetLayer(engine::LayerMask::NameToLayer("Player"));
        o->transform().SetPosition(at);
        // A turn of 180 degrees about y means facing right; an unturned archer faces left.
        o->transform().SetEulerAngles({0, facingRight ? 180.f : 0.f, 0});
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 1.2f});
        auto* sensor = o->AddComponent<CheckTargetHelper>();
        sensor->checkTargetType = CheckTargetHelper::CheckTargetType::Circle;
        // 30 units reach past every enemy placed in these tests, so range is never the reason a
        // shot is missing.
        sensor->radius = 30;
        sensor->targetLayer = engine::LayerMask::GetMask({"Enemy"});
        auto* archer = o->AddComponent<Player_Archer>();
        archer->startBehavior = STARTBEHAVIOR::NONE;
        archer->checkTargetHelper = sensor;
        archer->arrow = arrowTemplate;
        // Damage 10 and an interval of 1 s are what the tests for landing arrows and for reloading
        // count on.
        archer->SetStats(10, 0, 1);
        return *archer;
    }
    Dummy& MakeEnemy(engine::Vector2 at) {
        engine::GameObject* o = engine::GameObject::Create("Enemy");
        o->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 1.4f});
        return *o->AddComponent<Dummy>();
    }
    /// Game times at which the archer fired, over `frames` frames.
    std::vector<double> ShotTimes(Player_Archer& archer, int frames, float frameTime) {
        std::vector<double> shots;
        // Counting starts from the present value, so a shot fired before the call is not reported.
        // A shot shows up as a change between two frames, so at most one is counted per frame.
        float last = archer.lastShootTime;
        for (int i = 0; i < frames; ++i) {
            engine.Step(1, frameTime);
            if (archer.lastShootTime != last) {
                last = archer.lastShootTime;
                shots.push_back(last);
            }
        }
        return shots;
    }

    static constexpr float kFrame = 1.f / 60.f;
    engine::Engine engine;
    GameManager* manager = nullptr;
    // Declared after the engine, so the template is made when the engine already exists and is
    // released before the engine goes.
    engine::PrefabRef arrowTemplate = ArrowTemplate();
};

TEST_F(ArcherTest, OnlyTargetsInFrontAreShot) {
    struct Case {
        bool facingRight;
        float enemyDx;
        bool frontOnly, shoots;
    };
    // An enemy exactly level in x counts as in front for an archer facing left but not for one
    // facing right; rows two and five pin this down. The last two rows drop the front rule, and
    // enemies behind are shot too.
    const Case cases[] = {
        {true, 4, true, true},   {true, 0, true, false},  {true, -4, true, false},
        {false, -4, true, true}, {false, 0, true, true},  {false, 4, true, false},
        {true, -4, false, true}, {false, 4, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing right " << c.facingRight << ", dx " << c.enemyDx << ", front only "
                                        << c.frontOnly);
        Player_Archer& archer = MakeArcher({0, 3}, c.facingRight);
        archer.onlyShootTargetInFront = c.frontOnly;
        Dummy& enemy = MakeEnemy({c.enemyDx, 0.7f});
        EXPECT_EQ(ShotTimes(archer, 20, kFrame).empty(), !c.shoots);
        // Holds in the rows without a shot as well: the target is still chosen, and the front rule
        // only holds back the firing.
        EXPECT_EQ(archer.aimTarget(), &enemy.transform());
        engine::Destroy(&archer.gameObject());
        engine::Destroy(&enemy.gameObject());
        // A frame is run so that the destroyed pair is gone before the next row places its own;
        // otherwise an old enemy could be picked as the target.
        engine.Step(1, kFrame);
    }
}

TEST_F(ArcherTest, TheNearestEnemyAlongTheGroundIsChosenTheFirstOfEqualsWinning) {
    Player_Archer& archer = MakeArcher({0, 3});
    Dummy& far = MakeEnemy({9, 0.7f});
    Dummy& first = MakeEnemy({5, 0.7f});
    // In a straight line this one is nearer, about 5.01 units against 5.50 for the first, since it
    // is almost level with the archer. It must still lose, because only the distance in x counts
    // and that is 5 for both.
    MakeEnemy({5, 2.7f});  // as near along the ground, found later
    engine.Step(1, kFrame);
    EXPECT_EQ(archer.aimTarget(), &first.transform());
    EXPECT_NE(archer.aimTarget(), &far.transform());
}

TEST_F(ArcherTest, ArrowsLandOnTheTarget) {
    MakeArcher({0, 3});
    Dummy& enemy = MakeEnemy({8, 0.7f});
    // 120 frames are 2 s, enough for the first shot and its flight over 8 units.
    engine.Step(120, kFrame);
    ASSERT_FALSE(enemy.hits.empty());
    EXPECT_EQ(enemy.hits[0], 10);
}

TEST_F(ArcherTest, ReloadTakesTheIntervalPlusTheShortWaitsWhichShrinkToFramesWhenSlow) {
    struct Case {
        float frameTime;
        double minGap, maxGap;
    };
    // At 60 fps: the interval + 0.1 + 0.2 s waits inside the reload (the first overlaps the
    // interval), then up to 0.2 s of the watch's pause and a frame of aiming. Below 30 fps every
    // short wait is one frame.
    const Case cases[] = {{1.f / 60.f, 1.2, 1.2 + 0.2 + 2.0 / 60.0}, {1.f / 20.f, 1.0, 1.0 + 4 * 0.05 + 1e-4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        Player_Archer& archer = MakeArcher({0, 3});
        Dummy& enemy = MakeEnemy({6, 0.7f});
        // Each row runs for about 6 s of game time whatever the frame length, so even at the
        // longest gap of 1.43 s four shots fit, as they span only 4.3 s.
        const std::vector<double> shots = ShotTimes(archer, static_cast<int>(6.f / c.frameTime), c.frameTime);
        ASSERT_GE(shots.size(), 4u);
        for (size_t i = 1; i < shots.size(); ++i) {
            EXPECT_GE(shots[i] - shots[i - 1], c.minGap - 1e-4);
            EXPECT_LE(shots[i] - shots[i - 1], c.maxGap);
        }
        engine::Destroy(&archer.gameObject());
        engine::Destroy(&enemy.gameObject());
        engine.Step(1, kFrame);
    }
}

TEST_F(ArcherTest, TheUniversalBoostLastsItsTimeAndGivesBackTheTableValues) {
    Player_Archer& archer = MakeArcher({0, 3});
    archer.SetStats(23, 1, 0.9f);
    engine.Step(1, kFrame);
    archer.SetUpArcher();  // the slot runs the start step again: still one listener, one watch
    // A second listener left by the repeated start step would apply each boost twice, so the count
    // must stay at 1.
    EXPECT_EQ(EventBus::storage().Count<ChangeBoostUniversalStatusEvent>(), 1u);
    EXPECT_TRUE(archer.isWatching());

    engine::LogCapture log;
    EventBus::RaiseEvent(ChangeBoostUniversalStatusEvent(50, 30, 30, 2, true));
    EXPECT_EQ(log.Count(Player_Archer::UniversalBoostLog), 1u);
    // Half of 23 is 11.5, cut down to 11. The rate is boosted differently: 30 takes a flat 0.3 off
    // the interval, not 30 percent of 0.9, which would be 0.27.
    EXPECT_EQ(archer.damage, 23 + 11);
    EXPECT_FLOAT_EQ(archer.shootRate, 0.9f - 0.3f);
    // 130 frames are about 2.17 s, just past the boost's 2 s. Damage and rate must return to
    // exactly the values from SetStats, with no rounding left behind.
    engine.Step(130, kFrame);
    EXPECT_EQ(archer.damage, 23);
    EXPECT_FLOAT_EQ(archer.shootRate, 0.9f);
}

TEST_F(ArcherTest, BoostsAddShares) {
    Player_Archer& archer = MakeArcher({0, 3});
    archer.SetStats(15, 0, 0.8f);
    archer.DamageBoost(50);  // truncate(7.5)
    archer.AttackSpeedBoost(20);
    EXPECT_EQ(archer.damage, 22);
    // 20 takes 0.2 s off the interval of 0.8. A share of the interval itself would be 0.16 and
    // leave 0.64.
    EXPECT_FLOAT_EQ(archer.shootRate, 0.6f);
}

TEST_F(ArcherTest, TheAimRisesFromTheDirectLineAndFiresAtTheFirstAngleThatNoLongerImproves) {
    const float g = -9.81f * 3.5f, step = 0.02f * 0.1f;
    struct Case {
        engine::Vector2 start, target;
    };
    for (const Case& c : {Case{{0, 3}, {8, 0.8f}}, Case{{0, 3}, {14, 0.8f}}, Case{{0, 3}, {-10, 1.5f}}, Case{{0, 1}, {6, 4}}}) {
        SCOPED_TRACE(c.target.x);
        const bool right = c.target.x > c.start.x;
        // Angles grow anticlockwise, so raising the aim adds degrees when shooting right and takes
        // them away when shooting left.
        const float up = right ? 1.f : -1.f;
        const float direct = Player_Archer::Vector2ToAngle(c.target - c.start);
        const float angle = Player_Archer::FindLaunchAngle(c.start, c.target, right, 20, g, step, 1);
        // Raised in whole steps towards the target's side, at least once: the first try always
        // improves on the starting bound.
        const float raised = (angle - direct) * up;
        EXPECT_GE(raised, 1);
        // The search step is 1 degree, the last argument above, so the raise has to be a whole
        // number.
        EXPECT_NEAR(raised, std::round(raised), 1e-3);
        auto approach = [&](float a) { return Player_Archer::ClosestApproach(c.start, c.target, a, 20, g, step); };
        // Every step up to the one before improved; the fired angle does not.
        const int steps = static_cast<int>(std::round(raised));
        // Each try before the last must bring the arc strictly closer. With a raise of a single
        // step there is nothing to compare and the loop does not run.
        for (int k = 1; k < steps; ++k) {
            const auto kf = static_cast<float>(k);
            EXPECT_LT(approach(direct + up * kf), approach(direct + up * (kf - 1))) << k;
        }
        // The search stops at the first angle that is no better and fires that one, not the best.
        // If the sixth step came closest, the seventh is fired, so the closest arc belongs to the
        // angle one step back.
        const float previous = angle - up;
        EXPECT_GE(approach(angle), approach(previous));
        EXPECT_LT(approach(previous), 0.5f);  // the closest arc passes within a step of the target
    }
    // Without gravity the direct line is closest, so the arrow leaves one step above it (the
    // samples are bounded).
    EXPECT_FLOAT_EQ(Player_Archer::FindLaunchAngle({0, 0}, {5, 5}, true, 20, 0, step, 1), 46);
    EXPECT_LT(Player_Archer::ClosestApproach({0, 0}, {5, 5}, 45, 20, 0, step), 0.05f);
    // A step of 0 leaves the one try: the direct line.
    EXPECT_FLOAT_EQ(Player_Archer::FindLaunchAngle({0, 0}, {5, 5}, true, 20, g, step, 0), 45);
    EXPECT_EQ(Player_Archer::AngleToVector2(90).y, 1);
}

TEST_F(ArcherTest, ADeadArcherStopsShootingAndLeavesAfterItsDeath) {
    Player_Archer& archer = MakeArcher({0, 3});
    MakeEnemy({6, 0.7f});
    engine.Step(2, kFrame);
    archer.TakeDamage(500, {}, {}, nullptr, BODYPART::NONE, 0.5f, nullptr, WEAPON_EFFECT::NONE);
    // No frame runs after the hit, so death, the disabled collider and the end of the watch all
    // take effect inside TakeDamage.
    EXPECT_TRUE(archer.IsDead());
    EXPECT_FALSE(archer.GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(archer.isWatching());
    const float last = archer.lastShootTime;
    // 60 frames are 1 s, so the archer is still lying there. The 70 that follow bring it to about
    // 2.17 s, past the 2 s at which it leaves.
    engine.Step(60, kFrame);
    EXPECT_EQ(archer.lastShootTime, last);
    EXPECT_TRUE(archer.gameObject().activeSelf());
    engine.Step(70, kFrame);  // no "Die" clip: 2 s
    EXPECT_FALSE(archer.gameObject().activeSelf());
}

TEST_F(ArcherTest, NothingIsShotOutsideABattle) {
    // The state leaves playing before the archer exists, so it never gets a chance to fire. An
    // enemy 6 units in front and a full second would otherwise be plenty, as the front test above
    // sees its shots within 20 frames.
    manager->SetState(GameState::Menu);
    Player_Archer& archer = MakeArcher({0, 3});
    MakeEnemy({6, 0.7f});
    EXPECT_TRUE(ShotTimes(archer, 60, kFrame).empty());
}

}  // namespace
