#pragma once
// The naive way of asking Box2D what a battle asks: every collider in one world, the fixture's
// layer (kept in its user data) tested in the call-back. The benchmarks compare our per-layer
// queries against these.
#include <box2d/box2d.h>

#include <cstdint>

namespace bench_support {

inline int LayerOf(b2Fixture* f) { return static_cast<int>(f->GetUserData().pointer); }

/// The nearest hit on the mask's layers.
struct NaiveRay final : b2RayCastCallback {
    uint32_t mask = 0;
    bool hit = false;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (!((mask >> LayerOf(f)) & 1u)) return -1;
        hit = true;
        return fraction;  // keep looking for a nearer one
    }
};

/// Every fixture on the mask's layers that overlaps the circle.
struct NaiveOverlap final : b2QueryCallback {
    uint32_t mask = 0;
    b2CircleShape circle;
    b2Transform at;
    int count = 0;
    bool ReportFixture(b2Fixture* f) override {
        if (!((mask >> LayerOf(f)) & 1u)) return true;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) ++count;
        return true;
    }
};

}  // namespace bench_support
