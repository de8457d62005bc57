// A crowded battle's physics frame: N units on a 40-unit field, each casting 8 short ground rays
// and 3 circle overlaps on the foe layer per frame, plus the physics step.
//
// The same frame runs three ways in one iteration:
//   ours  - the engine's physics (Physics2D over one tree per layer, beside the Box2D world);
//   naive - one Box2D world holding every collider, queries filtered by layer in the call-back;
//   raw   - bare b2DynamicTree calls on the same per-layer structure as ours (queries only).
// Counters: vs_naive (our frame ÷ the naive frame), vs_raw (our queries ÷ the raw queries; split
// into vs_raw_rays, where both use Box2D's ray test so the ratio is the layer's own overhead, and
// vs_raw_circles, where ours uses an exact circle test instead of Box2D's general b2TestOverlap),
// p99_over_median (of our frame time), allocs_per_query (on the NonAlloc paths).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/CountingAllocator.h"
#include "support/NaiveBox2D.h"

namespace {

using bench_support::LayerOf;
using bench_support::NaiveOverlap;
using bench_support::NaiveRay;

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr float kField = 40;
constexpr float kDt = 0.02f;
constexpr float kSkin = 0.015f;
constexpr float kHalfWidth = 0.3f, kHalfHeight = 0.5f;
constexpr float kSpeed = 1.5f;
// Layer numbers serve both as bits of a query mask (1 << layer) and as indexes into the raw
// battle's 32 trees, so they must stay below 32.
constexpr int kPlayer = 8, kEnemy = 9, kGround = 10;
// Four rays down, four ahead and three circles. It only divides the allocation counter, so it must
// follow any change to UnitQueries.
constexpr int kQueriesPerUnit = 11;

// dir is 1 or -1 and is used as a factor, both for the step and for the offset of the queries
// ahead.
struct Unit {
    float x, y, dir;
    int layer;
};

// x and y are the centre, w and h the full size. The ground is centred at y -0.5 with height 1, so
// its top lies at 0 and a unit centred at kHalfHeight stands exactly on it.
struct Block {
    float x, y, w, h;
};

// The ground, four one-way platforms and two walls at the ends.
const std::array<Block, 7> kBlocks{{{0, -0.5f, kField + 4, 1},
                                     {-15, 2.5f, 4, 0.2f},
                                     {-5, 2.5f, 4, 0.2f},
                                     {5, 2.5f, 4, 0.2f},
                                     {15, 2.5f, 4, 0.2f},
                                     {-kField / 2 - 1, 2, 1, 4},
                                     {kField / 2 + 1, 2, 1, 4}}};

std::vector<Unit> PlaceUnits(int n) {
    // The fixed seed gives the same crowd in each run, so timings can be compared. Odd indexes
    // become enemies facing left, even ones players facing right.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-kField / 2 + 1, kField / 2 - 1);
    std::vector<Unit> units;
    for (int i = 0; i < n; ++i) {
        const bool enemy = i % 2 == 1;
        units.push_back({x(rng), kHalfHeight, enemy ? -1.f : 1.f, enemy ? kEnemy : kPlayer});
    }
    return units;
}

// Walk to the far side and turn at the field's ends.
void MoveUnits(std::vector<Unit>& units) {
    for (Unit& u : units) {
        u.x += u.dir * kSpeed * kDt;
        // The limit is 19, one unit short of the field's end. A unit at 18.99 steps 1.5 * 0.02 =
        // 0.03 to 19.02, turns, and is back at 18.99 after the next frame.
        if (std::fabs(u.x) > kField / 2 - 1) u.dir = -u.dir;
    }
}

enum class Pass { Rays, Circles };

// The per-unit pattern of a ground unit: the controller's 4 rays down and 4 ahead, the sight,
// melee and ranged circles on the foe layer. Rays and circles are run (and timed) as two passes.
template <class Ray, class Circle>
void UnitQueries(const Unit& u, Pass pass, Ray&& ray, Circle&& circle) {
    if (pass == Pass::Circles) {
        const int foe = u.layer == kEnemy ? kPlayer : kEnemy;
        // The centre lies 2 ahead with radius 3, so this circle reaches 5 in front of the unit and
        // 1 behind it.
        circle(b2Vec2(u.x + u.dir * 2, u.y), 3.f, foe);
        circle(b2Vec2(u.x + u.dir * 0.6f, u.y), 0.8f, foe);
        circle(b2Vec2(u.x, u.y), 5.f, foe);
        return;
    }
    // Rays start one skin width inside the box and are longer by the same amount, so they still
    // reach 0.1 below the feet. For a unit at y 0.5 the origin is 0.015 and the ray ends at -0.1,
    // crossing the ground's top at 0 instead of starting on it.
    const float left = u.x - kHalfWidth + kSkin, width = 2 * (kHalfWidth - kSkin);
    const float bottom = u.y - kHalfHeight + kSkin, height = 2 * (kHalfHeight - kSkin);
    for (int i = 0; i < 4; ++i) ray(b2Vec2(left + width * static_cast<float>(i) / 3, bottom), b2Vec2(0, -1), 0.1f + kSkin);
    // The rays ahead leave from the side the unit faces, spaced evenly from the bottom origin to
    // the top one.
    const float side = u.dir > 0 ? left + width : left;
    for (int i = 0; i < 4; ++i)
        ray(b2Vec2(side, bottom + height * static_cast<float>(i) / 3), b2Vec2(u.dir, 0), 0.05f + kSkin);
}

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// ---- ours ----

struct OursBattle {
    Engine engine;
    // Holds units only, in the order of the vector they were built from. Move pairs the two by
    // index, so that vector must keep its size and order.
    std::vector<Transform*> transforms;
    // A fixed buffer keeps result storage out of the allocation count. With 2,000 units about
    // 1,000 foes start spread over 38 units of width, so the widest circle, 10 across, meets fewer
    // than 300 of them on average.
    std::array<Collider2D*, 1024> found{};
    long hits = 0;

    explicit OursBattle(const std::vector<Unit>& units) {
        for (const Block& b : kBlocks) {
            GameObject* o = GameObject::Create("block");
            o->SetLayer(kGround);
            o->transform().SetPosition(Vector3{b.x, b.y, 0});
            o->AddComponent<BoxCollider2D>()->SetSize({b.w, b.h});
            // Among the blocks only the four platforms, 0.2 high, fall under this limit; the
            // ground is 1 high and the walls 4.
            if (b.h < 0.5f) o->SetTag("Through");
        }
        for (const Unit& u : units) {
            GameObject* o = GameObject::Create("unit");
            o->SetLayer(u.layer);
            o->transform().SetPosition(Vector3{u.x, u.y, 0});
            o->AddComponent<BoxCollider2D>()->SetSize({2 * kHalfWidth, 2 * kHalfHeight});
            o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            transforms.push_back(&o->transform());
        }
    }
    void Move(const std::vector<Unit>& units) {
        for (size_t i = 0; i < units.size(); ++i) transforms[i]->SetPosition(Vector3{units[i].x, units[i].y, 0});
    }
    // Steps the physics system directly rather than ticking the engine, so that no other system's
    // work enters the time set against the naive world.
    void Step() { engine.System<PhysicsWorld>().FixedStep(kDt); }
    void Queries(const std::vector<Unit>& units, Pass pass) {
        const int32_t ground = 1 << kGround;
        for (const Unit& u : units)
            UnitQueries(
                u, pass,
                [&](b2Vec2 o, b2Vec2 d, float len) {
                    hits += Physics2D::Raycast({o.x, o.y}, {d.x, d.y}, len, ground) ? 1 : 0;
                },
                [&](b2Vec2 c, float r, int foe) { hits += Physics2D::OverlapCircleNonAlloc({c.x, c.y}, r, found, 1 << foe); });
    }
};

// ---- naive: one Box2D world, the layer tested in the call-back ----

struct NaiveBattle {
    // Gravity moves only dynamic bodies in Box2D. The bodies here are static or kinematic, so the
    // units stay where Move puts them.
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<b2Body*> bodies;
    long hits = 0;

    explicit NaiveBattle(const std::vector<Unit>& units) {
        // SetAsBox takes half sizes, which is why the blocks are halved in the calls below. The
        // layer travels in the fixture's user data, since this one world mixes the layers and the
        // query call-back has to tell them apart.
        auto add = [&](b2BodyType type, float x, float y, float hx, float hy, int layer) {
            b2BodyDef def;
            def.type = type;
            def.position.Set(x, y);
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(hx, hy);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.userData.pointer = static_cast<uintptr_t>(layer);
            body->CreateFixture(&fd);
            return body;
        };
        for (const Block& b : kBlocks) add(b2_staticBody, b.x, b.y, b.w / 2, b.h / 2, kGround);
        for (const Unit& u : units) bodies.push_back(add(b2_kinematicBody, u.x, u.y, kHalfWidth, kHalfHeight, u.layer));
    }
    void Move(const std::vector<Unit>& units) {
        // Only units were pushed into bodies, not blocks, so index i is the same unit in both
        // vectors.
        for (size_t i = 0; i < units.size(); ++i) bodies[i]->SetTransform(b2Vec2(units[i].x, units[i].y), 0);
    }
    void Step() { world.Step(kDt, 8, 3); }
    void Queries(const std::vector<Unit>& units, Pass pass) {
        for (const Unit& u : units)
            UnitQueries(
                u, pass,
                [&](b2Vec2 o, b2Vec2 d, float len) {
                    // Each query gets its own call-back object, so a hit or count from the query
                    // before cannot carry over.
                    NaiveRay ray;
                    ray.mask = 1u << kGround;
                    world.RayCast(&ray, o, o + len * d);
                    hits += ray.hit ? 1 : 0;
                },
                [&](b2Vec2 c, float r, int foe) {
                    NaiveOverlap q;
                    q.mask = 1u << foe;
                    q.circle.m_radius = r;
                    q.at.Set(c, 0);
                    // The world query takes a box, not a circle: it offers fixtures from the
                    // square around the circle, and the circle and its place go along in the
                    // call-back object.
                    b2AABB box{c - b2Vec2(r, r), c + b2Vec2(r, r)};
                    world.QueryAABB(&q, box);
                    hits += q.count;
                });
    }
};

// ---- raw: bare trees, one per layer ----

struct RawShape {
    b2PolygonShape box;
    b2Transform xf;
    // The id of this shape in the tree of its own layer, needed to move it there; it means nothing
    // in another layer's tree.
    int proxy;
    int layer;
    b2AABB aabb;
};

struct RawBattle {
    // Indexed by layer. A query goes straight to one tree, so its call-back needs no layer test.
    std::array<b2DynamicTree, 32> trees;
    std::vector<RawShape> shapes;  // blocks, then units
    long hits = 0;

    explicit RawBattle(const std::vector<Unit>& units) {
        // The trees keep pointers to elements of this vector. Reserving the exact final count, 7
        // blocks plus the units, stops push_back from moving the elements and leaving those
        // pointers dangling.
        shapes.reserve(kBlocks.size() + units.size());
        auto add = [&](float x, float y, float hx, float hy, int layer) {
            RawShape s;
            s.box.SetAsBox(hx, hy);
            // Box2D gives polygons a small skin radius. Zero makes the box exact, and it has to be
            // set before ComputeAABB, which widens the bounds by the radius.
            s.box.m_radius = 0;
            s.xf.Set(b2Vec2(x, y), 0);
            s.layer = layer;
            s.box.ComputeAABB(&s.aabb, s.xf, 0);
            shapes.push_back(s);
            // The proxy is created after the push so that the tree receives the address of the
            // stored shape and not of the local copy.
            shapes.back().proxy = trees[static_cast<size_t>(layer)].CreateProxy(s.aabb, &shapes.back());
        };
        for (const Block& b : kBlocks) add(b.x, b.y, b.w / 2, b.h / 2, kGround);
        for (const Unit& u : units) add(u.x, u.y, kHalfWidth, kHalfHeight, u.layer);
    }
    void Move(const std::vector<Unit>& units) {
        for (size_t i = 0; i < units.size(); ++i) {
            // Units follow the blocks, so unit 0 is shapes[7].
            RawShape& s = shapes[kBlocks.size() + i];
            const b2Vec2 old = s.xf.p;
            s.xf.p.Set(units[i].x, units[i].y);
            s.box.ComputeAABB(&s.aabb, s.xf, 0);
            // The tree uses the displacement to stretch the proxy's enlarged box along the motion,
            // which saves reinsertions in later frames. The old position must therefore be read
            // before xf changes.
            trees[static_cast<size_t>(s.layer)].MoveProxy(s.proxy, s.aabb, s.xf.p - old);
        }
    }
    struct Ray {
        const b2DynamicTree* tree;
        bool hit = false;
        float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
            const auto* s = static_cast<const RawShape*>(tree->GetUserData(proxy));
            b2RayCastOutput out;
            // A negative value tells the tree to ignore this proxy and go on with the ray at its
            // present length.
            if (!s->box.RayCast(&out, in, s->xf, 0)) return -1;
            hit = true;
            // Returning the fraction shortens the ray to this hit, so the tree skips whatever lies
            // beyond and the search closes in on the nearest shape.
            return out.fraction;
        }
    };
    struct Overlap {
        const b2DynamicTree* tree;
        const b2CircleShape* circle;
        b2Transform at;
        int count = 0;
        // The tree offers candidates by their enlarged boxes, so the exact test is still needed.
        // Returning true continues the query, because every overlap has to be counted.
        bool QueryCallback(int32 proxy) {
            const auto* s = static_cast<const RawShape*>(tree->GetUserData(proxy));
            if (b2TestOverlap(circle, 0, &s->box, 0, at, s->xf)) ++count;
            return true;
        }
    };
    void Queries(const std::vector<Unit>& units, Pass pass) {
        for (const Unit& u : units)
            UnitQueries(
                u, pass,
                [&](b2Vec2 o, b2Vec2 d, float len) {
                    Ray ray{&trees[kGround]};
                    // The final 1 is the largest fraction of the segment to search, here its whole
                    // length.
                    trees[kGround].RayCast(&ray, b2RayCastInput{o, o + len * d, 1});
                    hits += ray.hit ? 1 : 0;
                },
                [&](b2Vec2 c, float r, int foe) {
                    b2CircleShape circle;
                    circle.m_radius = r;
                    Overlap q{&trees[static_cast<size_t>(foe)], &circle, b2Transform(c, b2Rot(0))};
                    trees[static_cast<size_t>(foe)].Query(&q, b2AABB{c - b2Vec2(r, r), c + b2Vec2(r, r)});
                    hits += q.count;
                });
    }
};

void BM_PhysicsBattle(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The three battles start from this one vector, and MoveUnits runs once per iteration, so they
    // are asked the same questions about the same positions.
    std::vector<Unit> units = PlaceUnits(n);
    OursBattle ours(units);
    NaiveBattle naive(units);
    RawBattle raw(units);
    // Warm up: the scratch lists grow to their working size.
    for (int i = 0; i < 5; ++i) {
        MoveUnits(units);
        ours.Move(units);
        ours.Step();
        ours.Queries(units, Pass::Rays);
        ours.Queries(units, Pass::Circles);
    }
    // The warm-up counted hits for this battle only. Without the reset its hits per frame would
    // come out higher than those of the other two.
    ours.hits = 0;

    double oursTotal = 0, oursRays = 0, oursCircles = 0, naiveTotal = 0, rawRays = 0, rawCircles = 0;
    uint64_t queryAllocations = 0, frameAllocations = 0;
    std::vector<double> frames;
    for (auto _ : state) {
        MoveUnits(units);

        const auto t0 = Clock::now();
        // Three readings split the allocations: a0 to a3 covers the whole frame, a1 to a3 the
        // queries alone.
        const uint64_t a0 = bench_support::AllocationCount();
        ours.Move(units);
        ours.Step();
        const auto t1 = Clock::now();
        const uint64_t a1 = bench_support::AllocationCount();
        ours.Queries(units, Pass::Rays);
        const auto t2 = Clock::now();
        ours.Queries(units, Pass::Circles);
        const auto t3 = Clock::now();
        const uint64_t a3 = bench_support::AllocationCount();
        queryAllocations += a3 - a1;
        frameAllocations += a3 - a0;
        oursRays += Seconds(t1, t2);
        oursCircles += Seconds(t2, t3);
        oursTotal += Seconds(t0, t3);
        // Pushed after the last reading, so the growth of this vector is in neither the frame's
        // time nor its allocations.
        frames.push_back(Seconds(t0, t3));

        const auto n0 = Clock::now();
        // Move, step and both query passes are timed together, the same span as t0 to t3, which
        // makes vs_naive a ratio of like to like.
        naive.Move(units);
        naive.Step();
        naive.Queries(units, Pass::Rays);
        naive.Queries(units, Pass::Circles);
        const auto n1 = Clock::now();
        naiveTotal += Seconds(n0, n1);

        // Moving the proxies stays outside the clock: the raw battle has no physics step and is
        // compared on queries alone.
        raw.Move(units);
        const auto r0 = Clock::now();
        raw.Queries(units, Pass::Rays);
        const auto r1 = Clock::now();
        raw.Queries(units, Pass::Circles);
        const auto r2 = Clock::now();
        rawRays += Seconds(r0, r1);
        rawCircles += Seconds(r1, r2);
    }
    // Uses all three totals so that the compiler cannot discard the queries behind them.
    benchmark::DoNotOptimize(ours.hits + naive.hits + raw.hits);

    const double framesRun = static_cast<double>(frames.size());
    std::sort(frames.begin(), frames.end());
    const double median = frames[frames.size() / 2];
    // With 300 frames this picks index 297 of the sorted times; with 60 it picks 59, the slowest
    // frame itself.
    const double p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["ours_ms"] = oursTotal / framesRun * 1e3;
    state.counters["naive_ms"] = naiveTotal / framesRun * 1e3;
    state.counters["ours_query_ms"] = (oursRays + oursCircles) / framesRun * 1e3;
    state.counters["raw_query_ms"] = (rawRays + rawCircles) / framesRun * 1e3;
    state.counters["vs_naive"] = oursTotal / naiveTotal;
    state.counters["vs_raw"] = (oursRays + oursCircles) / (rawRays + rawCircles);
    state.counters["vs_raw_rays"] = oursRays / rawRays;
    state.counters["vs_raw_circles"] = oursCircles / rawCircles;
    state.counters["p99_over_median"] = p99 / median;
    // For 100 units over 300 frames the divisor is 300 * 11 * 100 = 330,000 queries.
    state.counters["allocs_per_query"] =
        static_cast<double>(queryAllocations) / (framesRun * kQueriesPerUnit * static_cast<double>(n));
    state.counters["allocs_per_frame"] = static_cast<double>(frameAllocations) / framesRun;
    // The three ways must see the same world: equal hit counts (the naive world's polygons carry
    // Box2D's 1 cm skin, so its overlaps may count a few grazing contacts more).
    state.counters["hits_ours"] = static_cast<double>(ours.hits) / framesRun;
    state.counters["hits_naive"] = static_cast<double>(naive.hits) / framesRun;
    state.counters["hits_raw"] = static_cast<double>(raw.hits) / framesRun;
}

BENCHMARK(BM_PhysicsBattle)->Arg(100)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsBattle)->Arg(500)->Iterations(200)->Unit(benchmark::kMillisecond);
// The iteration count is fixed, and lower for the larger crowds, whose single frames cost more.
BENCHMARK(BM_PhysicsBattle)->Arg(2000)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
