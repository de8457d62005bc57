// The static façade over the running engine's physics world.
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "WorldImpl.h"

namespace engine {
namespace {

using physics_detail::CurrentWorld;
using physics_detail::QueryHit;
using physics_detail::WorldImpl;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// The cast's length: NaN and negative lengths count as zero, infinity as the largest distance.
float CastLength(float distance) { return distance > 0 ? std::min(distance, Physics2D::kMaxQueryDistance) : 0.f; }

// Normalize scales the vector in place and returns its old length, so (3, 4) becomes (0.6, 0.8). A
// zero, vanishingly short or NaN vector fails the test and gives (0, 0), so no NaN direction
// reaches a query.
b2Vec2 Direction(Vector2 v) {
    b2Vec2 d = ToB2(v);
    return d.Normalize() > 0 ? d : b2Vec2(0, 0);
}

// The bits are kept as they are, so a mask of -1 selects all 32 layers.
uint32_t Mask(int32_t layerMask) { return static_cast<uint32_t>(layerMask); }

// The fraction runs along the cast, so `length` must be the clamped length the query itself was
// given: a hit at fraction 0.25 of a cast of 20 lies at distance 5.
RaycastHit2D ToHit(const QueryHit& h, float length) {
    return {h.state->collider, FromB2(h.point), FromB2(h.normal), h.fraction * length, h.fraction};
}

// Fills the caller's span from the front and drops the hits that do not fit; entries past the
// returned count keep their old values. With 3 hits and room for 2 it returns 2.
int CopyHits(const WorldImpl& w, float length, std::span<RaycastHit2D> results) {
    const size_t n = std::min(results.size(), w.hits.size());
    for (size_t i = 0; i < n; ++i) results[i] = ToHit(w.hits[i], length);
    return static_cast<int>(n);
}

// The hits sit in a list owned by the world and shared by its queries, so they are copied out
// before the caller can make another one.
std::vector<RaycastHit2D> AllHits(const WorldImpl& w, float length) {
    std::vector<RaycastHit2D> out;
    out.reserve(w.hits.size());
    for (const QueryHit& h : w.hits) out.push_back(ToHit(h, length));
    return out;
}

int CopyColliders(const WorldImpl& w, std::span<Collider2D*> results) {
    const size_t n = std::min(results.size(), w.overlaps.size());
    for (size_t i = 0; i < n; ++i) results[i] = w.overlaps[i].state->collider;
    return static_cast<int>(n);
}

std::vector<Collider2D*> AllColliders(const WorldImpl& w) {
    std::vector<Collider2D*> out;
    out.reserve(w.overlaps.size());
    for (const auto& f : w.overlaps) out.push_back(f.state->collider);
    return out;
}

// Null means nothing was touched; with several colliders, the order of the overlap list decides
// which one is returned.
Collider2D* FirstCollider(const WorldImpl& w) { return w.overlaps.empty() ? nullptr : w.overlaps.front().state->collider; }

RaycastHit2D FirstHit(const WorldImpl& w, float length) {
    return w.hits.empty() ? RaycastHit2D{} : ToHit(w.hits.front(), length);
}

// The centre goes into the shape itself, which is why callers pair it with Identity(). A negative
// radius counts as zero.
b2CircleShape Circle(Vector2 center, float radius) {
    b2CircleShape c;
    c.m_p = ToB2(center);
    c.m_radius = std::max(radius, 0.f);
    return c;
}

// SetAsBox takes half extents, so a size of (4, -2) gives 2 and 1, the sign being dropped. The
// radius is cleared because Box2D gives polygons a thin skin, which would let the box touch
// colliders just outside it.
b2PolygonShape Box(Vector2 size) {
    b2PolygonShape box;
    box.SetAsBox(std::fabs(size.x) / 2, std::fabs(size.y) / 2);
    box.m_radius = 0;
    return box;
}

b2Transform Identity() {
    // The default constructor of b2Transform sets nothing, so the identity has to be written
    // explicitly.
    b2Transform xf;
    xf.SetIdentity();
    return xf;
}

}  // namespace

// ---- settings ----

Vector2 Physics2D::gravity() { return FromB2(CurrentWorld().world.GetGravity()); }

void Physics2D::SetGravity(Vector2 gravity) {
    WorldImpl& w = CurrentWorld();
    w.world.SetGravity(ToB2(gravity));
    // Box2D does not apply gravity to sleeping bodies; without this a resting body would stay
    // still under the new gravity.
    for (auto* b : w.bodies) b->body->SetAwake(true);
}

bool Physics2D::queriesHitTriggers() { return CurrentWorld().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) {
    WorldImpl& w = CurrentWorld();
    // Noting a change on the layers makes remembered ray answers stale, so setting the same value
    // again must not get that far.
    if (w.queriesHitTriggers == hit) return;
    w.queriesHitTriggers = hit;
    for (int layer = 0; layer < 32; ++layer) w.NoteLayerChanged(layer);  // every answer may differ now
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    CurrentWorld().SetIgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return false;
    // A set bit means the two layers do collide, hence the negation. Layers outside 0 to 31 are
    // answered before this, as they would index past the matrix or shift too far.
    return !((CurrentWorld().collisionMatrix[static_cast<size_t>(layer1)] >> layer2) & 1u);
}

int32_t Physics2D::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer >= 32) return 0;
    // A row with all its bits set comes back as -1.
    return static_cast<int32_t>(CurrentWorld().collisionMatrix[static_cast<size_t>(layer)]);
}

void Physics2D::SyncTransforms() { CurrentWorld().SyncTransforms(); }
void Physics2D::ReserveForExisting() { CurrentWorld().Reserve(physics_detail::ExistingBodies(), physics_detail::ExistingColliders()); }

// ---- rays and lines ----

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
    const float length = CastLength(distance);
    QueryHit hit;
    // Asks for the nearest hit alone, so the world's list of hits is not needed here.
    if (!CurrentWorld().NearestRay(ToB2(origin), Direction(direction), length, Mask(layerMask), hit)) return {};
    return ToHit(hit, length);
}

// Looks for an earlier answer in the caller's memo before casting. An answer counts only while the
// stamp for the mask's layers is unchanged and direction, distance and mask are the same.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask,
                                RaycastMemo& memo) {
    WorldImpl& w = CurrentWorld();
    const uint32_t mask = Mask(layerMask);
    const uint64_t stamp = w.ChangeStamp(mask);
    // Compares bits, not values: a NaN matches the same NaN, while 0 and -0 differ and merely cost
    // a new cast.
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const float length = CastLength(distance);
    for (const RaycastMemo::Answer& a : memo.answers) {
        if (a.stamp != stamp || !same(a.direction, direction) || !same(a.distance, distance) || a.layerMask != layerMask)
            continue;
        if (same(a.origin, origin)) return a.hit;
        // The origin may slide along x inside the stored open interval. With bounds 3 and 7 and
        // the same y, an origin at x = 5 keeps the collider, normal and fraction, and only the
        // point is worked out again.
        if (same(a.origin.y, origin.y) && a.sameFromX < origin.x && origin.x < a.sameToX) {
            RaycastHit2D hit = a.hit;
            hit.point = FromB2(WorldImpl::PointAlong(ToB2(origin), Direction(direction), length, hit.fraction));
            return hit;
        }
    }
    RaycastMemo::Answer& a = memo.answers[memo.next];
    // Flips between 0 and 1, so the next miss replaces the other answer and two alternating rays
    // can both stay remembered.
    memo.next ^= 1;
    // The key is stored before the cast with an empty hit, so a ray that hits nothing is
    // remembered too.
    a = {origin, direction, distance, layerMask, stamp, {}};
    const b2Vec2 from = ToB2(origin), toward = Direction(direction);
    QueryHit hit;
    if (w.NearestRay(from, toward, length, mask, hit)) {
        a.hit = ToHit(hit, length);
        w.SameHitAlongX(hit, from, toward, length, mask, a.sameFromX, a.sameToX);
    }
    return a.hit;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    const float length = CastLength(distance);
    w.AllRay(ToB2(origin), Direction(direction), length, Mask(layerMask));
    return AllHits(w, length);
}

int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results, float distance,
                               int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    const float length = CastLength(distance);
    // The whole cast is done whatever the span's size. A returned count equal to that size can
    // therefore mean that further hits were dropped.
    w.AllRay(ToB2(origin), Direction(direction), length, Mask(layerMask));
    return CopyHits(w, length, results);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int32_t layerMask) {
    // The length is the line's own, so a fraction is measured from start to end: from (0, 0) to
    // (3, 4) the length is 5, and a hit at fraction 0.4 has distance 2.
    return Raycast(start, end - start, (end - start).magnitude(), layerMask);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int32_t layerMask) {
    return RaycastAll(start, end - start, (end - start).magnitude(), layerMask);
}

int Physics2D::LinecastNonAlloc(Vector2 start, Vector2 end, std::span<RaycastHit2D> results, int32_t layerMask) {
    return RaycastNonAlloc(start, end - start, results, (end - start).magnitude(), layerMask);
}

bool Physics2D::AnyBoundsTouch(Vector2 cornerA, Vector2 cornerB, int32_t layerMask) {
    // The widening keeps a cast's rounding (a few millionths) from reaching past the box.
    constexpr float kMargin = 1e-3f;
    const b2Vec2 a = ToB2(cornerA), b = ToB2(cornerB), margin(kMargin, kMargin);
    // The corners may come in any order. (4, 1) and (0, 3) give a box from (-0.001, 0.999) to
    // (4.001, 3.001).
    return CurrentWorld().AnyBoundsTouch({b2Min(a, b) - margin, b2Max(a, b) + margin}, Mask(layerMask));
}

// ---- circle casts ----

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    const float length = CastLength(distance);
    // Collects the hits along the path and then takes the front one, so the answer depends on the
    // order AllCircleCast leaves them in.
    w.AllCircleCast(ToB2(origin), radius, Direction(direction), length, Mask(layerMask));
    return FirstHit(w, length);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                                   int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    const float length = CastLength(distance);
    w.AllCircleCast(ToB2(origin), radius, Direction(direction), length, Mask(layerMask));
    return AllHits(w, length);
}

int Physics2D::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction, std::span<RaycastHit2D> results,
                                  float distance, int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    const float length = CastLength(distance);
    w.AllCircleCast(ToB2(origin), radius, Direction(direction), length, Mask(layerMask));
    return CopyHits(w, length, results);
}

// ---- overlaps ----

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    // The circle already carries its world position, so the transform must not move it again.
    w.AllOverlap(Circle(point, radius), Identity(), Mask(layerMask));
    return FirstCollider(w);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    w.AllOverlap(Circle(point, radius), Identity(), Mask(layerMask));
    return AllColliders(w);
}

int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results, int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    w.AllOverlap(Circle(point, radius), Identity(), Mask(layerMask));
    return CopyColliders(w, results);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    // The box is built around the origin and placed by the transform. The angle arrives in degrees
    // and b2Rot wants radians: 90 becomes about 1.5708.
    w.AllOverlap(Box(size), b2Transform(ToB2(point), b2Rot(angle * Mathf::Deg2Rad)), Mask(layerMask));
    return FirstCollider(w);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    w.AllOverlap(Box(size), b2Transform(ToB2(point), b2Rot(angle * Mathf::Deg2Rad)), Mask(layerMask));
    return AllColliders(w);
}

int Physics2D::OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    w.AllOverlap(Box(size), b2Transform(ToB2(point), b2Rot(angle * Mathf::Deg2Rad)), Mask(layerMask));
    return CopyColliders(w, results);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    w.AllPoint(ToB2(point), Mask(layerMask));
    return FirstCollider(w);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    w.AllPoint(ToB2(point), Mask(layerMask));
    return AllColliders(w);
}

int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int32_t layerMask) {
    WorldImpl& w = CurrentWorld();
    w.AllPoint(ToB2(point), Mask(layerMask));
    return CopyColliders(w, results);
}

}  // namespace engine
