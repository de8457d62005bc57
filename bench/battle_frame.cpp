// One battle frame of the real game with many enemies: the ten enemy kinds (mixed, from the
// level's mob pool) on the summer battlefield, walking left at three target dummies on the
// "Player" layer (at x -5, -1 and 3), stopping at the first one they see and attacking it.
// After a warm-up of three game seconds (everyone is walking or striking, pools are warm) each
// iteration is one engine frame of 1/60 s.
//
// The app's real services run under a temporary data folder, so the save manager keeps its
// record on disk as in the game. The second argument is how many kill rewards each frame pays
// (the coins of a dying enemy, through its GiveCoinWhenDie), so what a kill costs the frame in
// saving shows in frame_ms and allocs_per_frame.
//
// The same frame's per-unit physics queries are replayed after it, from each unit's real state,
// twice: once through the engine's Physics2D and once on a raw b2World built the naive way (every
// collider of the scene in one world, the layer tested in the call-back, as in
// bench/physics_battle.cpp). Per unit:
//   - the ground controller: its horizontal rays from the origins and with the displacement of
//     the frame's move (Controller2D keeps both), the vertical rays when it moved vertically, the
//     slope ray down when it moved down, the ground-ahead ray;
//   - the sight sensor's look-ahead fan while walking (stopping at the first line that hits);
//   - the attack's circle when the unit has seen a target and its attack is ready.
// Counters: frame_ms (the whole engine frame, wall clock), frame_cpu_ms (the same frame in this
// thread's CPU time, steadier on a shared machine), x_real_time (how many times faster than the
// game's 60 frames a second the frame runs, from frame_cpu_ms), p99_over_median (the slowest
// frames against the usual one, CPU time), raw_query_ms and ours_query_ms (the replayed
// queries), frame_over_raw (frame ÷ raw queries), vs_raw (our queries ÷ the raw ones),
// allocs_per_frame (heap allocations of a steady frame; the target is zero), queries_per_frame,
// walking / attacking (units in each state, to show the frame is a real battle), hits_ours and
// hits_raw (both replays must see the same world).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "app/AppServices.h"
#include "content/scenes/BattlefieldScene.h"
#include "content/units/EnemyKinds.h"
#include "content/units/EnemyProjectiles.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/CheckTargetHelper.h"
#include "game/combat/enemies/GiveCoinWhenDie.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/ICanTakeDamage.h"
#include "game/core/SaveManager.h"
#include "game/core/pools/PoolMobsForLevel.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "support/CountingAllocator.h"
#include "support/ThreadTime.h"
#include "support/NaiveBox2D.h"

namespace {

using bench_support::LayerOf;
using bench_support::NaiveOverlap;
using bench_support::NaiveRay;

using Clock = std::chrono::steady_clock;
using engine::Vector2;

constexpr float kFrame = 1.f / 60.f;
constexpr int kWarmUpFrames = 180;
const std::filesystem::path kAssets = std::filesystem::path(__FILE__).parent_path().parent_path() / "assets";
const float kDummyX[] = {-5.f, -1.f, 3.f};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }


/// Stands on the player's layer and only counts what it takes.
class TargetDummy : public engine::Component, public game::ICanTakeDamage {
public:
    long hits = 0;
    void TakeDamage(float, Vector2, Vector2, engine::GameObject*, game::BODYPART, float, const game::WeaponEffect*,
                    game::WEAPON_EFFECT) override {
        ++hits;
    }
};

/// A unit's queries of one frame, as the replay needs them.
struct UnitQueries {
    const game::SmartEnemyGrounded* unit;
    const game::Controller2D* controller;
    const game::CheckTargetHelper* sight;
};

/// Where an attack looks from: its check point, else its object.
template <class Attack>
Vector2 CheckPosition(const Attack& attack) {
    const engine::Transform* point = attack.checkPoint.get();
    return point ? point->position() : attack.transform().position();
}

/// Calls ray(origin, direction, length, mask) -> bool and circle(centre, radius, mask) -> int for
/// every query the unit made this frame, in the order it made them.
template <class Ray, class Circle>
void ReplayUnit(const UnitQueries& q, Ray&& ray, Circle&& circle) {
    const game::SmartEnemyGrounded& unit = *q.unit;
    const game::Controller2D& c = *q.controller;
    const int32_t ground = c.collisionMask.value;
    const float skin = game::RaycastController::skinWidth;

    // The sight fan (Update, while walking).
    const game::CheckTargetHelper& sight = *q.sight;
    if (unit.enemyState == game::ENEMYSTATE::WALK) {
        const engine::Transform& origin = sight.checkPoint ? *sight.checkPoint.get() : sight.transform();
        const Vector2 from = origin.position();
        const Vector2 up = Vector2(origin.up()).normalized();
        const float side = static_cast<float>(unit.facingSign());
        const Vector2 farEnd = from + Vector2::right() * (side * sight.detectDistance) + up * (sight.width / 2);
        const float slice = sight.width / static_cast<float>(sight.numberLineCheck);
        for (int i = 0; i <= sight.numberLineCheck; ++i) {
            const Vector2 delta = farEnd - up * (slice * static_cast<float>(i)) - from;
            if (ray(from, delta.normalized(), delta.magnitude(), sight.targetLayer.value)) break;
        }
    }

    // The ground controller's move (LateUpdate).
    const engine::Vector3 v = c.collisions.velocityOld;
    const Vector2 up = Vector2::up();
    const game::RaycastOrigins& o = c.raycastOrigins;
    if (v.y < 0) ray(v.x < 0 ? o.bottomRight : o.bottomLeft, -up, engine::Physics2D::kMaxQueryDistance, ground);
    const float dirX = static_cast<float>(c.collisions.faceDir);
    const float hLength = std::fabs(v.x) < skin ? 0.075f : std::fabs(v.x) + skin;
    for (int i = 0; i < c.horizontalRayCount; ++i)
        ray((dirX < 0 ? o.bottomLeft : o.bottomRight) + up * (c.horizontalRaySpacing * static_cast<float>(i)),
            Vector2::right() * dirX, hLength, ground);
    if (v.y != 0) {
        const float dirY = v.y < 0 ? -1.f : 1.f;
        for (int i = 0; i < c.verticalRayCount; ++i)
            ray((dirY < 0 ? o.bottomLeft : o.topLeft) +
                    Vector2::right() * (c.verticalRaySpacing * static_cast<float>(i) + v.x),
                up * dirY, std::fabs(v.y) + skin, ground);
    }
    const int aheadSide = v.x != 0 ? c.collisions.faceDir : (c.isFacingRight ? 1 : -1);
    ray(aheadSide < 0 ? o.bottomLeft : o.bottomRight, -up, c.checkGroundAheadLength, ground);

    // The attack's look (after the move, when a target was seen and the attack is ready).
    if (!unit.isPlayerDetected) return;
    if (const game::EnemyMeleeAttack* melee = unit.meleeAttack.get(); melee && melee->AllowAction())
        circle(CheckPosition(*melee), melee->radiusCheck, melee->targetLayer.value);
    else if (const game::EnemyRangeAttack* range = unit.rangeAttack.get(); range && range->AllowAction())
        circle(CheckPosition(*range), range->detectDistance, range->enemyLayer.value);
    else if (const game::EnemyThrowAttack* thrower = unit.throwAttack.get(); thrower && thrower->AllowAction()) {
        circle(CheckPosition(*thrower), thrower->radiusDetectPlayer, thrower->targetPlayer.value);
    }
}

// ---- the naive Box2D world: every collider of the scene, layers tested in the call-backs ----

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }

class NaiveWorld {
public:
    /// One body per enabled collider, a box of its bounds.
    explicit NaiveWorld(const std::vector<engine::BoxCollider2D*>& colliders) {
        for (engine::BoxCollider2D* collider : colliders) {
            if (!collider->enabled() || !collider->gameObject().activeInHierarchy()) continue;
            const engine::Bounds b = collider->bounds();
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = B2(b.center);
            b2Body* body = _world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(b.extents.x, b.extents.y);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.isSensor = collider->isTrigger();
            fd.userData.pointer = static_cast<uintptr_t>(collider->gameObject().layer());
            body->CreateFixture(&fd);
            _bodies.push_back({collider, body});
        }
    }
    /// Moves every body to where its collider is now (not timed).
    void Sync() {
        for (auto& [collider, body] : _bodies) body->SetTransform(B2(collider->bounds().center), 0);
    }
    bool Ray(Vector2 origin, Vector2 direction, float length, int32_t mask) {
        NaiveRay ray;
        ray.mask = static_cast<uint32_t>(mask);
        _world.RayCast(&ray, B2(origin), B2(origin + direction * length));
        return ray.hit;
    }
    int Circle(Vector2 centre, float radius, int32_t mask) {
        NaiveOverlap q;
        q.mask = static_cast<uint32_t>(mask);
        q.circle.m_radius = radius;
        q.at.Set(B2(centre), 0);
        const b2Vec2 c = B2(centre);
        _world.QueryAABB(&q, b2AABB{c - b2Vec2(radius, radius), c + b2Vec2(radius, radius)});
        return q.count;
    }

private:
    b2World _world{b2Vec2(0, -9.81f)};
    std::vector<std::pair<engine::BoxCollider2D*, b2Body*>> _bodies;
};

// ---- the battle ----

/// The app's services over a temporary data folder of their own.
std::unique_ptr<app::AppServices> StartServices() {
    ::setenv("FORTLINE_ASSETS_DIR", kAssets.c_str(), 0);  // the bench runs from the build tree
    std::string error;
    auto services = app::AppServices::StartIsolated(app::GlobalOptions{}, "bench", error);
    if (!services) throw std::runtime_error("the services did not start: " + error);
    return services;
}

struct Battle {
    std::unique_ptr<app::AppServices> services = StartServices();
    engine::Engine engine;
    std::vector<TargetDummy*> dummies;
    std::vector<UnitQueries> units;
    std::vector<game::GiveCoinWhenDie*> rewards;

    explicit Battle(int count) {
        engine::Random::InitState(7);
        game::BalanceTables::Load(kAssets);
        game::GlobalValue::SetlevelPlaying(1);
        game::GameManager* gameManager = nullptr;
        game::PoolMobsForLevel* pool = nullptr;
        {
            engine::BuildScope scope;
            engine::GameObject* core = engine::GameObject::Create("Core");
            core->AddComponent<game::SaveManager>();
            gameManager = core->AddComponent<game::GameManager>();
            content::BuildBattlefield(engine::SceneManager::GetActiveScene(), game::Biomes::Summer);
            for (float x : kDummyX) {
                engine::GameObject* dummy = engine::GameObject::Create("Dummy");
                dummy->SetLayer(engine::LayerMask::NameToLayer("Player"));
                dummy->transform().SetPosition({x, 1.5f, 0});
                dummy->AddComponent<engine::BoxCollider2D>()->SetSize({1, 3});
                dummies.push_back(dummy->AddComponent<TargetDummy>());
            }
            engine::GameObject* pools = engine::GameObject::Create("Pools");
            auto* general = pools->AddComponent<game::SpawnSystemHelper>();
            for (const auto& shot : content::units::EnemyProjectilePrefabs()) {
                general->objectsToPreload.push_back(shot);
                general->objectsToPreloadTimes.push_back(64);
            }
            pool = pools->AddComponent<game::PoolMobsForLevel>();
        }
        // As the wave spawner fills the mob pool: every kind in turn.
        for (int id = 0; id < content::kEnemyKindCount; ++id) {
            pool->AddObject(content::EnemyPrefab(id));
            pool->AddTimes((count + content::kEnemyKindCount - 1 - id) / content::kEnemyKindCount);
        }
        pool->StartPreload();
        engine.Step(2, kFrame);

        // Spread over the field right of the first dummy, as a long fight would leave them.
        gameManager->StartGame();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* unit = pool->NextCopy(content::EnemyPrefab(i % content::kEnemyKindCount), false);
            if (!unit) continue;
            const float x = -4.f + 15.f * static_cast<float>(i) / static_cast<float>(count);
            unit->transform().SetPosition({x, 0, 0});
            unit->SetActive(true);
            auto* enemy = unit->GetComponent<game::SmartEnemyGrounded>();
            units.push_back({enemy, enemy->controller.get(), enemy->checkTarget.get()});
            if (auto* reward = unit->GetComponent<game::GiveCoinWhenDie>()) rewards.push_back(reward);
        }
        engine.Step(kWarmUpFrames, kFrame);
    }

    long DummyHits() const {
        long hits = 0;
        for (const TargetDummy* d : dummies) hits += d->hits;
        return hits;
    }
};

void BM_BattleFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int killsPerFrame = static_cast<int>(state.range(1));
    Battle battle(n);
    NaiveWorld naive(battle.engine.FindObjectsOfType<engine::BoxCollider2D>());
    std::array<engine::Collider2D*, 256> found{};

    double frameTotal = 0, frameCpuTotal = 0, oursQueries = 0, rawQueries = 0;
    std::vector<double> frameCpu;
    frameCpu.reserve(static_cast<size_t>(state.max_iterations));
    uint64_t allocations = 0;
    long queries = 0, hitsOurs = 0, hitsRaw = 0, walking = 0, attacking = 0;
    const long hitsBefore = battle.DummyHits();
    size_t nextReward = 0;
    for (auto _ : state) {
        const uint64_t a0 = bench_support::AllocationCount();
        const double c0 = bench_support::ThreadSeconds();
        const auto t0 = Clock::now();
        for (int k = 0; k < killsPerFrame && !battle.rewards.empty(); ++k)
            battle.rewards[nextReward++ % battle.rewards.size()]->GiveCoin();
        battle.engine.Tick(kFrame);
        const auto t1 = Clock::now();
        const double c1 = bench_support::ThreadSeconds();
        allocations += bench_support::AllocationCount() - a0;
        frameTotal += Seconds(t0, t1);
        frameCpuTotal += c1 - c0;
        frameCpu.push_back(c1 - c0);

        // The replays (the colliders are seen where the frame's queries saw them: the engine
        // synchronises at the start of a frame, the naive world here).
        engine::Physics2D::SyncTransforms();
        naive.Sync();
        const auto o0 = Clock::now();
        for (const UnitQueries& q : battle.units)
            ReplayUnit(
                q,
                [&](Vector2 o, Vector2 d, float len, int32_t mask) {
                    const bool hit = static_cast<bool>(engine::Physics2D::Raycast(o, d, len, mask));
                    hitsOurs += hit ? 1 : 0;
                    ++queries;
                    return hit;
                },
                [&](Vector2 c, float r, int32_t mask) {
                    const int count = engine::Physics2D::OverlapCircleNonAlloc(c, r, found, mask);
                    hitsOurs += count;
                    ++queries;
                    return count;
                });
        const auto o1 = Clock::now();
        for (const UnitQueries& q : battle.units)
            ReplayUnit(
                q,
                [&](Vector2 o, Vector2 d, float len, int32_t mask) {
                    const bool hit = naive.Ray(o, d, len, mask);
                    hitsRaw += hit ? 1 : 0;
                    return hit;
                },
                [&](Vector2 c, float r, int32_t mask) {
                    const int count = naive.Circle(c, r, mask);
                    hitsRaw += count;
                    return count;
                });
        const auto o2 = Clock::now();
        oursQueries += Seconds(o0, o1);
        rawQueries += Seconds(o1, o2);

        for (const UnitQueries& q : battle.units) {
            walking += q.unit->enemyState == game::ENEMYSTATE::WALK ? 1 : 0;
            attacking += q.unit->enemyState == game::ENEMYSTATE::ATTACK ? 1 : 0;
        }
    }

    const double frames = static_cast<double>(state.iterations());
    state.counters["units"] = static_cast<double>(battle.units.size());
    state.counters["frame_ms"] = frameTotal / frames * 1e3;
    state.counters["frame_cpu_ms"] = frameCpuTotal / frames * 1e3;
    state.counters["x_real_time"] = static_cast<double>(kFrame) / (frameCpuTotal / frames);
    std::sort(frameCpu.begin(), frameCpu.end());
    const double median = frameCpu[frameCpu.size() / 2];
    state.counters["p99_over_median"] = frameCpu[std::min(frameCpu.size() - 1, frameCpu.size() * 99 / 100)] / median;
    state.counters["ours_query_ms"] = oursQueries / frames * 1e3;
    state.counters["raw_query_ms"] = rawQueries / frames * 1e3;
    state.counters["frame_over_raw"] = frameTotal / rawQueries;
    state.counters["vs_raw"] = oursQueries / rawQueries;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["queries_per_frame"] = static_cast<double>(queries) / frames;
    state.counters["hits_ours"] = static_cast<double>(hitsOurs) / frames;
    state.counters["hits_raw"] = static_cast<double>(hitsRaw) / frames;
    state.counters["walking"] = static_cast<double>(walking) / frames;
    state.counters["attacking"] = static_cast<double>(attacking) / frames;
    state.counters["dummy_hits_per_s"] =
        static_cast<double>(battle.DummyHits() - hitsBefore) / (frames * static_cast<double>(kFrame));
}

BENCHMARK(BM_BattleFrame)->Args({100, 0})->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Args({300, 0})->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Args({500, 0})->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Args({1000, 0})->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Args({2000, 0})->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Args({300, 1})->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
