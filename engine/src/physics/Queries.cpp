// Scene queries over the layer trees. Each query walks only the trees of the layers in its mask;
// results are collected into the world's scratch lists (no allocation once they have grown) and
// put in their fixed order: creation order for overlaps, nearest first for casts.
#include <algorithm>
#include <bit>
#include <cmath>

#include "WorldImpl.h"

namespace engine::physics_detail {
namespace {

// Keeps a ray clipped to a hit at its very start from ending the walk (the tree stops on 0),
// so colliders created earlier that also contain the origin are still seen.
constexpr float kTinyFraction = 1e-7f;

// Points exactly on the border count as inside, so the exact shape test still gets to judge them.
bool Contains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

// The first point of a collider on the ray. A ray that starts inside hits at fraction 0 with
// the normal against the ray.
bool RayAgainst(const ColliderState& s, const b2RayCastInput& in, b2Vec2 direction, float& fraction,
                b2Vec2& normal) {
    bool any = false;
    // Each hit shortens the ray for the pieces after it, so the last hit reported is the nearest:
    // after one at 0.6, a piece at 0.8 is missed and one at 0.4 takes its place.
    b2RayCastInput clipped = in;
    for (int i = 0; i < s.shapes.count(); ++i) {
        const b2Shape& shape = s.shapes.at(i);
        b2RayCastOutput out;
        if (shape.RayCast(&out, clipped, s.xf, 0)) {
            fraction = out.fraction;
            normal = out.normal;
            clipped.maxFraction = out.fraction;
            any = true;
        } else if (shape.GetType() != b2Shape::e_edge && Contains(s.aabb, in.p1) && shape.TestPoint(s.xf, in.p1)) {
            // Box2D's shapes report no hit from inside.
            fraction = 0;
            // Nothing can come before 0, so this overrides a hit on an earlier piece and the
            // remaining pieces need no look.
            normal = -direction;
            return true;
        }
    }
    // On false, fraction and normal were not written; callers must test the result before reading
    // them.
    return any;
}

// Equal fractions go to the lower creation index, so the order in which a tree is walked cannot
// show in the result: at 0.5 each, id 3 comes before id 7.
bool Before(float fa, uint64_t ida, float fb, uint64_t idb) { return fa != fb ? fa < fb : ida < idb; }

void SortHits(std::vector<QueryHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const QueryHit& a, const QueryHit& b) {
        return Before(a.fraction, a.state->id, b.fraction, b.state->id);
    });
}

using Found = WorldImpl::Found;

void SortById(std::vector<Found>& list) { std::sort(list.begin(), list.end()); }

// Calls fn with the index of each set bit, lowest first, clearing that bit as it goes: 0b1010
// gives 1, leaves 0b1000, then gives 3. An empty mask makes no call.
template <class F>
void ForEachLayer(uint32_t layers, F&& fn) {
    while (layers) {
        const int layer = std::countr_zero(layers);
        layers &= layers - 1;
        fn(static_cast<size_t>(layer));
    }
}

// Serves one tree after another with the same best hit, so tree must be set before each walk. To
// the tree, -1 means pass over this proxy, and a positive return cuts the ray there, which prunes
// what lies farther.
struct NearestRayQuery {
    const b2DynamicTree* tree;
    b2Vec2 direction;
    bool hitTriggers;
    ColliderState* best = nullptr;
    float fraction = 1;
    b2Vec2 normal{0, 0};
    float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
        auto* s = static_cast<ColliderState*>(tree->GetUserData(proxy));
        if (!hitTriggers && s->isTrigger) return -1;
        float f;
        b2Vec2 n;
        if (!RayAgainst(*s, in, direction, f, n)) return -1;
        // The floor on the returned fraction can let through hits slightly behind a best at 0, and
        // ties reach here too; Before settles both.
        if (best && !Before(f, s->id, fraction, best->id)) return -1;
        best = s;
        fraction = f;
        normal = n;
        return std::max(f, kTinyFraction);
    }
};

struct AllRayQuery {
    const b2DynamicTree* tree;
    b2Vec2 direction;
    bool hitTriggers;
    std::vector<QueryHit>* out;
    float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
        auto* s = static_cast<ColliderState*>(tree->GetUserData(proxy));
        if (!hitTriggers && s->isTrigger) return -1;
        float f;
        b2Vec2 n;
        if (RayAgainst(*s, in, direction, f, n)) out->push_back({s, f, in.p1 + f * (in.p2 - in.p1), n});
        return -1;  // keep the whole length
    }
};

// Tests run from cheap to dear: the trigger flag, then the tight bounds, since the tree's own
// boxes are fattened and offer near misses, then the pieces. One touching piece is enough, and
// stopping there keeps the collider from being listed twice.
struct OverlapQuery {
    const b2DynamicTree* tree;
    const b2Shape* shape;
    b2Transform xf;
    b2AABB box;
    bool hitTriggers;
    std::vector<Found>* out;
    const b2CircleShape* circle;  // the query shape when it is a circle (the common case)
    b2Vec2 center;
    bool QueryCallback(int32 proxy) {
        auto* s = static_cast<ColliderState*>(tree->GetUserData(proxy));
        if (!hitTriggers && s->isTrigger) return true;
        if (!b2TestOverlap(box, s->aabb)) return true;
        for (int i = 0; i < s->shapes.count(); ++i) {
            const b2Shape& other = s->shapes.at(i);
            if (circle ? CircleTouches(center, circle->m_radius, other, s->xf)
                       : b2TestOverlap(shape, 0, &other, 0, xf, s->xf)) {
                out->push_back({s->id, s});
                break;
            }
        }
        return true;
    }
};

// Edges have no inside and Box2D's TestPoint is false for them, so a collider made of edges alone
// is not found by a point.
struct PointQuery {
    const b2DynamicTree* tree;
    b2Vec2 point;
    bool hitTriggers;
    std::vector<Found>* out;
    bool QueryCallback(int32 proxy) {
        auto* s = static_cast<ColliderState*>(tree->GetUserData(proxy));
        if (!hitTriggers && s->isTrigger) return true;
        if (!Contains(s->aabb, point)) return true;
        for (int i = 0; i < s->shapes.count(); ++i)
            if (s->shapes.at(i).TestPoint(s->xf, point)) {
                out->push_back({s->id, s});
                break;
            }
        return true;
    }
};

// Compares bounds only, so a find means that the boxes touch, not that the shapes do.
struct AnyBoundsQuery {
    const b2DynamicTree* tree;
    b2AABB box;
    bool hitTriggers;
    bool found = false;
    bool QueryCallback(int32 proxy) {
        const auto* s = static_cast<const ColliderState*>(tree->GetUserData(proxy));
        if (!hitTriggers && s->isTrigger) return true;
        found = b2TestOverlap(box, s->aabb);
        return !found;  // the first one ends the walk
    }
};

struct CircleCastQuery {
    const b2DynamicTree* tree;
    const b2CircleShape* circle;  // at the origin of `start`
    b2Transform start;
    b2Vec2 translation;
    b2Vec2 direction;
    bool hitTriggers;
    std::vector<QueryHit>* out;
    bool QueryCallback(int32 proxy) {
        auto* s = static_cast<ColliderState*>(tree->GetUserData(proxy));
        if (!hitTriggers && s->isTrigger) return true;
        // A circle already touching is settled before the sweep: the hit gets fraction 0, the
        // circle's start centre as its point and a normal against the motion.
        for (int i = 0; i < s->shapes.count(); ++i)
            if (CircleTouches(start.p, circle->m_radius, s->shapes.at(i), s->xf)) {
                out->push_back({s, 0, start.p, -direction});
                return true;
            }
        if (translation.LengthSquared() == 0) return true;
        bool any = false;
        QueryHit best{s, 1, {0, 0}, {0, 0}};
        for (int i = 0; i < s->shapes.count(); ++i) {
            b2ShapeCastInput in;
            // The collider stands still as A and the circle carries the whole translation as B, so
            // lambda is a fraction of the sweep, the scale the ray hits use.
            in.proxyA.Set(&s->shapes.at(i), 0);
            in.proxyB.Set(circle, 0);
            in.transformA = s->xf;
            in.transformB = start;
            in.translationB = translation;
            b2ShapeCastOutput cast;
            if (b2ShapeCast(&cast, &in) && (!any || cast.lambda < best.fraction)) {
                best.fraction = cast.lambda;
                best.point = cast.point;
                best.normal = cast.normal;
                any = true;
            }
        }
        if (any) out->push_back(best);
        return true;
    }
};

}  // namespace

// Replaces whatever overlaps held, also when a ray of no length calls it, so the results of an
// earlier overlap query must be used before then.
void WorldImpl::AllPoint(b2Vec2 point, uint32_t mask) {
    overlaps.clear();
    b2AABB box{point, point};
    ForEachLayer(mask & occupiedLayers, [&](size_t layer) {
        PointQuery q{&trees[layer], point, queriesHitTriggers, &overlaps};
        trees[layer].Query(&q, box);
    });
    SortById(overlaps);
}

bool WorldImpl::AnyBoundsTouch(const b2AABB& box, uint32_t mask) const {
    bool found = false;
    ForEachLayer(mask & occupiedLayers, [&](size_t layer) {
        if (found) return;
        // A tree of one visits it whenever its tight bounds touch (they lie inside its fat ones).
        if (const ColliderState* sole = SoleOn(layer)) {
            found = (queriesHitTriggers || !sole->isTrigger) && b2TestOverlap(box, sole->aabb);
            return;
        }
        AnyBoundsQuery q{&trees[layer], box, queriesHitTriggers};
        trees[layer].Query(&q, box);
        found = q.found;
    });
    return found;
}

bool WorldImpl::NearestRay(b2Vec2 origin, b2Vec2 direction, float length, uint32_t mask, QueryHit& hit) {
    // A ray of no length becomes a point query; overlaps is sorted by creation index, so its front
    // is the collider that would win a tie at fraction 0.
    if (length <= 0 || direction.LengthSquared() == 0) {
        AllPoint(origin, mask);
        if (overlaps.empty()) return false;
        hit = {overlaps.front().state, 0, origin, -direction};
        return true;
    }
    b2RayCastInput in{origin, origin + length * direction, 1};
    NearestRayQuery q{nullptr, direction, queriesHitTriggers};
    ForEachLayer(mask & occupiedLayers, [&](size_t layer) {
        q.tree = &trees[layer];
        // A hit on one layer shortens the ray for the next: with a best at 0.3, only the first 0.3
        // is walked. The floor keeps a best at 0 from hiding an older collider on a later layer
        // that also holds the origin.
        in.maxFraction = q.best ? std::max(q.fraction, kTinyFraction) : 1.f;
        trees[layer].RayCast(&q, in);
    });
    if (!q.best) return false;
    hit = {q.best, q.fraction, PointAlong(origin, direction, length, q.fraction), q.normal};
    return true;
}

bool WorldImpl::SameHitAlongX(const QueryHit& hit, b2Vec2 origin, b2Vec2 direction, float length, uint32_t mask,
                              float& fromX, float& toX) const {
    constexpr float kLimit = 1e4f;  // metres; float rounding there is about a millimetre
    constexpr float kClear = 0.01f;
    int candidates = 0;
    ForEachLayer(mask & occupiedLayers, [&](size_t layer) { candidates += layerCounts[layer]; });
    const ColliderState& s = *hit.state;
    if (candidates != 1 || hit.fraction <= 0 || length <= 0 || direction.x != 0) return false;
    // The rotation is compared exactly, not within a tolerance: even a slight turn would let the
    // origin's x into the hit's fraction.
    if (s.shapes.count() != 1 || s.shapes.polygonCount != 1 || s.xf.q.s != 0 || s.xf.q.c != 1) return false;
    const b2PolygonShape& box = s.shapes.polygon(0);
    const b2Vec2 at = s.xf.p;
    const auto within = [](float v) { return std::fabs(v) < kLimit; };
    if (box.m_count != 4 || !within(at.x) || !within(at.y) || !within(origin.x) || !within(origin.y)) return false;
    // The ray's ends in the box's frame, as Box2D's ray cast puts them. A start there at 0 could
    // take its sign from x (an end at 0 cannot: it is a difference of two positive zeros or of
    // equal numbers, +0 whatever is added).
    const float startY = origin.y - at.y;
    const float endY = (origin + length * direction).y - at.y;
    // A short ray far out can round away: at y 5000 floats are about 0.0005 apart, so a length of
    // 0.0001 leaves both ends equal.
    if (startY == 0 || endY - startY == 0) return false;
    float left = 0, right = 0;
    int sides = 0;
    for (int i = 0; i < box.m_count; ++i) {
        const b2Vec2 n = box.m_normals[i], v = box.m_vertices[i];
        if (!within(v.x) || !within(v.y) || v.y == startY) return false;
        if (n.x == 0 && (n.y == 1 || n.y == -1)) continue;
        if (n.y != 0 || (n.x != 1 && n.x != -1)) return false;
        (n.x == 1 ? right : left) = v.x;
        // Right adds 1 and left adds 2, so one of each gives 3; a lone side gives 1 or 2 and is
        // refused below.
        sides += n.x == 1 ? 1 : 2;
    }
    if (sides != 3) return false;
    // A box at x 10 reaching 0.5 to each side gives 9.51 to 10.49. One only 0.01 wide leaves no
    // stretch, so the test below fails and fromX and toX stay unwritten.
    const float from = at.x + left + kClear, to = at.x + right - kClear;
    if (!(from < origin.x && origin.x < to)) return false;
    fromX = from;
    toX = to;
    return true;
}

void WorldImpl::AllRay(b2Vec2 origin, b2Vec2 direction, float length, uint32_t mask) {
    hits.clear();
    if (length <= 0 || direction.LengthSquared() == 0) {
        AllPoint(origin, mask);
        // The list is already in creation order, which is what SortHits gives at equal fractions,
        // so no sort is needed.
        for (const Found& f : overlaps) hits.push_back({f.state, 0, origin, -direction});
        return;
    }
    const b2RayCastInput in{origin, origin + length * direction, 1};
    ForEachLayer(mask & occupiedLayers, [&](size_t layer) {
        AllRayQuery q{&trees[layer], direction, queriesHitTriggers, &hits};
        trees[layer].RayCast(&q, in);
    });
    SortHits(hits);
}

void WorldImpl::AllCircleCast(b2Vec2 origin, float radius, b2Vec2 direction, float length, uint32_t mask) {
    hits.clear();
    b2CircleShape circle;
    circle.m_p.SetZero();
    circle.m_radius = std::max(radius, 0.f);
    const b2Transform start(origin, b2Rot(0));
    // A length of 0 or less leaves no movement, so the cast reports only what the circle touches
    // at the origin.
    const b2Vec2 translation = length > 0 ? length * direction : b2Vec2(0, 0);
    b2AABB box;
    // The box covers the whole sweep: from (0, 0) by (4, -3) with radius 1 it runs from (-1, -4)
    // to (5, 1).
    box.lowerBound = b2Min(origin, origin + translation) - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = b2Max(origin, origin + translation) + b2Vec2(circle.m_radius, circle.m_radius);
    ForEachLayer(mask & occupiedLayers, [&](size_t layer) {
        CircleCastQuery q{&trees[layer], &circle, start, translation, direction, queriesHitTriggers, &hits};
        trees[layer].Query(&q, box);
    });
    SortHits(hits);
}

void WorldImpl::AllOverlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask) {
    overlaps.clear();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    const auto* circle = shape.GetType() == b2Shape::e_circle ? static_cast<const b2CircleShape*>(&shape) : nullptr;
    // The circle's own offset has to go through xf to reach the world; for other shapes
    // OverlapQuery does not read the centre.
    const b2Vec2 center = circle ? b2Mul(xf, circle->m_p) : xf.p;
    ForEachLayer(mask & occupiedLayers, [&](size_t layer) {
        OverlapQuery q{&trees[layer], &shape, xf, box, queriesHitTriggers, &overlaps, circle, center};
        trees[layer].Query(&q, box);
    });
    SortById(overlaps);
}

}  // namespace engine::physics_detail
