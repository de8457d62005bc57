#pragma once
// Inside the 2D physics: the Box2D world that simulates bodies, one broad-phase tree per layer for
// the queries and the trigger contacts, and the records that tie components to both.
//
// Every collider that takes part has a ColliderState: its shape in the frame of its anchor (its
// rigid body, or a static body of its own), the anchor's pose, its world AABB and its proxy in its
// layer's tree. Solid colliders also have fixtures in the Box2D world, as long as a contact can come
// of them (below); triggers do not (they never collide), their contacts are found in the layer
// trees after each step.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

namespace engine::physics_detail {

/// The xy part of an object's local-to-world map: local (x, y) goes to origin + x·ex + y·ey.
struct Affine2 {
    b2Vec2 origin{0, 0};
    b2Vec2 ex{1, 0};
    b2Vec2 ey{0, 1};
    b2Vec2 Apply(b2Vec2 p) const { return origin + p.x * ex + p.y * ey; }
};
Affine2 ReadAffine(const Transform& t);
/// Position and rotation of a map (the rotation is the direction of its x axis).
b2Transform PoseOf(const Affine2& a);
/// The turn and scale a thing's map was last read with, the axes they gave, and the pose's
/// rotation those axes gave: most moving things only move, so the same inputs give back the
/// same results, bit for bit, without two quaternion turns, an atan2 and a sincos.
struct AxesMemo {
    Quaternion q;
    Vector3 s;
    b2Vec2 ex, ey;
    b2Rot rot;
    bool axesValid = false, rotValid = false;
};
/// ReadAffine and PoseOf, remembering in `memo`.
Affine2 ReadAffine(const Transform& t, AxesMemo& memo);
b2Transform PoseOf(const Affine2& a, AxesMemo& memo);
/// `a` expressed in the frame of `pose`.
Affine2 Relative(const b2Transform& pose, const Affine2& a);
/// Equal up to float noise (the same shape).
bool NearlyEqual(const Affine2& a, const Affine2& b);
/// Exactly equal: any move of a pose counts.
bool SamePose(const b2Transform& a, const b2Transform& b);

/// A collider's shape as Box2D shapes: one circle, convex pieces of a polygon, or edges. The first
/// polygon is kept inline: most colliders are one box, and queries read it for every candidate.
struct ShapeSet {
    int polygonCount = 0;
    int total = 0;  // polygons, edges and the circle (kept, so that counting reads no more lines)
    b2PolygonShape firstPolygon;
    b2CircleShape circle;
    bool hasCircle = false;
    std::vector<b2PolygonShape> morePolygons;
    std::vector<b2EdgeShape> edges;

    int count() const { return total; }
    const b2Shape& at(int i) const {
        if (i == 0 && polygonCount > 0) return firstPolygon;
        return AtSlow(i);
    }
    const b2PolygonShape& polygon(int i) const {
        return i == 0 ? firstPolygon : morePolygons[static_cast<size_t>(i - 1)];
    }
    void AddPolygon(const b2PolygonShape& p) {
        if (polygonCount++ == 0) firstPolygon = p;
        else morePolygons.push_back(p);
        ++total;
    }
    void AddEdge(const b2EdgeShape& e) {
        edges.push_back(e);
        ++total;
    }
    void SetCircle(b2Vec2 center, float radius) {
        circle.m_p = center;
        circle.m_radius = radius;
        hasCircle = true;
        ++total;
    }
    void Clear() {
        polygonCount = 0;
        total = 0;
        morePolygons.clear();
        edges.clear();
        hasCircle = false;
    }

private:
    const b2Shape& AtSlow(int i) const;
};
/// The collider's shape mapped by `toFrame` (from the collider's local space). Degenerate pieces
/// (no area, no length, no radius) are left out.
void BuildShapes(const Collider2D& collider, const Affine2& toFrame, ShapeSet& out);
/// Whether a circle (world centre and radius) touches a query shape placed at `xf`; exact and much
/// cheaper than the general b2TestOverlap.
bool CircleTouches(b2Vec2 center, float radius, const b2Shape& shape, const b2Transform& xf);
/// Box2D's b2TestOverlap of two placed shapes, the same answer bit for bit; where one is a
/// circle and the answer is plain (it is clearly apart or clearly in), without Box2D's distance
/// iteration.
bool ShapesTouch(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB);
/// The collider's outline points in its local space (box corners, polygon or edge points); a
/// circle gives its centre.
void OutlinePoints(const Collider2D& collider, std::vector<b2Vec2>& out);

struct BodyState;

struct alignas(64) ColliderState {
    // Read by every query for every candidate: kept together.
    uint64_t id = 0;
    b2AABB aabb;                     // tight, in the world
    b2Transform xf;                  // the anchor's pose
    Collider2D* collider = nullptr;  // null while the record is free
    BodyState* body = nullptr;       // the rigid body it belongs to, or null
    bool isTrigger = false;

    // Read by every sync, which passes over most colliders (they did not move): one cache line,
    // so that passing one over reads only this line, its transform, its object and its anchor.
    alignas(64) const Transform* transform = nullptr;  // the collider's, for the life of the record
    const GameObject* object = nullptr;
    b2Body* anchor = nullptr;        // the Box2D body carrying its fixtures and pose
    int layer = 0;
    // What the last full sync saw: the transform's world version and the anchor's pose. While
    // both hold (and the layer, and `xf` is the pose the sync left), syncing again would change
    // nothing. The shape needs no look: a change of it is synced at once.
    uint32_t syncedVersion = 0;
    b2Transform syncedXf;
    bool ownsAnchor = false;         // a static body of its own (no rigid body)
    bool xfSynced = false;           // xf is syncedXf

    ShapeSet shapes;                 // in the anchor's frame
    struct WorldImpl* owner = nullptr;
    std::vector<b2Fixture*> fixtures;
    Affine2 relative;                // collider space -> anchor frame, as the shapes were built
    uint32_t shapeVersion = 0;
    int proxy = -1;
    bool dynamicSolid = false;       // counted in the world's dynamicSolids
    AxesMemo axes;
};

struct BodyState {
    // Read by every sync for every body: the first cache line.
    const Transform* transform = nullptr;  // the body's, for the life of the record
    uint32_t seenVersion = 0;  // the transform's world version when `seen` was read
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    const GameObject* object = nullptr;  // the body's
    struct WorldImpl* owner = nullptr;
    uint64_t id = 0;
    bool isStatic = false;  // the component's body type, kept here for the trigger pairs' test
    std::vector<ColliderState*> colliders;
    b2Transform seen;    // the transform's pose as last read or written
    b2Transform placed;  // the body's pose as last placed or written back
    AxesMemo axes;
};

/// One overlapping trigger pair, the lower creation index first.
struct PairEntry {
    uint64_t idA = 0, idB = 0;
    ColliderState* a = nullptr;
    ColliderState* b = nullptr;
    bool enteredA = false;  // OnTriggerEnter2D was delivered to A's side
    bool enteredB = false;
    bool operator<(const PairEntry& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
};

/// Touch: enter for a side that has not entered yet, stay for one that has. Stay: a touch of a
/// pair whose sides have both entered, so it can only be a stay on each side.
enum class ContactKind { Touch, Stay, Exit };
struct ContactEvent {
    ContactKind kind;
    uint64_t idA, idB;
    Ref<Collider2D> a, b;         // for a touch or an exit
    bool toA = true, toB = true;  // exits go only to sides that entered
    // For a stay, most of which nobody hears, the pair's records instead: while a record holds
    // its collider's creation index it is that collider's, and a collider that left the world
    // left its pairs with it, so there is no stay to deliver then.
    const ColliderState* stateA = nullptr;
    const ColliderState* stateB = nullptr;
};

struct QueryHit {
    ColliderState* state;
    float fraction;
    b2Vec2 point;
    b2Vec2 normal;
};

class LayerContactFilter final : public b2ContactFilter {
public:
    explicit LayerContactFilter(const std::array<uint32_t, 32>& matrix) : _matrix(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const std::array<uint32_t, 32>& _matrix;
};

struct WorldImpl {
    WorldImpl();
    ~WorldImpl();
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    // ---- settings ----
    std::array<uint32_t, 32> collisionMatrix;
    bool queriesHitTriggers = true;
    LayerContactFilter filter{collisionMatrix};
    b2World world{b2Vec2(0.f, -9.81f)};
    void SetIgnoreLayerCollision(int a, int b, bool ignore);

    // ---- membership (called by the components) ----
    /// Puts the collider into the world, takes it out, or moves it to another body, as its
    /// state and its bodies' states require now.
    void RefreshCollider(Collider2D& c);
    void RefreshBody(Rigidbody2D& rb);
    /// `notify`: queue exits for its contacts (not from a destructor).
    void RemoveCollider(Collider2D& c, bool notify = true);
    void ColliderShapeChanged(Collider2D& c);
    void ColliderTriggerChanged(Collider2D& c);
    void BodyMassChanged(BodyState& b);
    void BodyTypeChanged(Rigidbody2D& rb);

    /// Counts nested calls from components: exits caused inside are delivered when the outermost
    /// call returns, so nothing is delivered half-way through a change.
    struct Scope {
        explicit Scope(WorldImpl& w) : world(w) { ++w.scopeDepth; }
        ~Scope() {
            if (--world.scopeDepth == 0) world.FlushExits();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        WorldImpl& world;
    };

    // ---- the frame ----
    void SyncTransforms();
    void Step(float dt);
    /// Records (and list room) for this many bodies and colliders in the world at once.
    void Reserve(size_t bodyCount, size_t colliderCount);

    // ---- queries (the façade in Physics2D.cpp) ----
    bool NearestRay(b2Vec2 origin, b2Vec2 direction, float length, uint32_t mask, QueryHit& hit);
    /// A ray's point at `fraction` of its length.
    static b2Vec2 PointAlong(b2Vec2 origin, b2Vec2 direction, float length, float fraction) {
        const b2Vec2 end = origin + length * direction;
        return origin + fraction * (end - origin);
    }
    /// The stretch (fromX, toX) over which a ray's origin may slide along x, all else the same,
    /// and NearestRay give `hit` again bit for bit (but for its point, which slides along). There
    /// is one when the mask's layers hold only the hit collider, a single unturned box, and the
    /// ray runs straight up or down onto its top or bottom from outside it: Box2D's answer then
    /// reads the origin's x only in its side tests, through terms multiplied by an exact zero.
    /// The stretch keeps a centimetre from the sides, far more than the rounding of the side
    /// tests at the coordinates allowed (under 10 km).
    bool SameHitAlongX(const QueryHit& hit, b2Vec2 origin, b2Vec2 direction, float length, uint32_t mask,
                       float& fromX, float& toX) const;
    /// Every hit, nearest first, into `hits`.
    void AllRay(b2Vec2 origin, b2Vec2 direction, float length, uint32_t mask);
    void AllCircleCast(b2Vec2 origin, float radius, b2Vec2 direction, float length, uint32_t mask);
    /// Every collider overlapping the shape, in creation order, into `overlaps`.
    void AllOverlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask);
    void AllPoint(b2Vec2 point, uint32_t mask);
    bool AnyBoundsTouch(const b2AABB& box, uint32_t mask) const;
    std::vector<QueryHit> hits;
    /// Overlap results with their creation index beside them, so sorting reads no records.
    struct Found {
        uint64_t id;
        ColliderState* state;
        bool operator<(const Found& o) const { return id < o.id; }
    };
    std::vector<Found> overlaps;

    /// Counts the changes that can alter a query's answer on a layer (a proxy made, moved or
    /// dropped, a collider turned trigger or solid, the triggers' setting): each change takes the
    /// next number, so the largest over a mask's layers stays put exactly while nothing on them
    /// changed.
    uint64_t ChangeStamp(uint32_t mask) const {
        uint64_t stamp = 0;
        for (uint32_t layers = mask; layers; layers &= layers - 1)
            stamp = std::max(stamp, layerChanged[static_cast<size_t>(std::countr_zero(layers))]);
        return stamp;
    }
    void NoteLayerChanged(int layer) { layerChanged[static_cast<size_t>(layer)] = NextChange(); }
    /// Drawn from one count for every world of the process, so that a stamp of one world is
    /// never met in another (and is never 0).
    static uint64_t NextChange();
    std::array<uint64_t, 32> layerChanged;

    // ---- records ----
    std::array<b2DynamicTree, 32> trees;
    std::array<int, 32> layerCounts{};
    /// The sum of the addresses of the records in each layer's tree (wrapping), kept with
    /// layerCounts: for a layer that holds one collider, its record.
    std::array<uintptr_t, 32> layerRecordSums{};
    const ColliderState* SoleOn(size_t layer) const {
        return layerCounts[layer] == 1 ? reinterpret_cast<const ColliderState*>(layerRecordSums[layer]) : nullptr;
    }
    uint32_t occupiedLayers = 0;
    std::vector<ColliderState*> colliders;  // in the world, by creation index
    std::vector<ColliderState*> triggers;   // the triggers among them
    std::vector<BodyState*> bodies;         // by creation index
    std::vector<std::unique_ptr<ColliderState>> colliderPool;
    std::vector<ColliderState*> freeColliders;
    std::vector<std::unique_ptr<BodyState>> bodyPool;
    std::vector<BodyState*> freeBodies;

    // ---- trigger contacts ----
    // The trigger pass finds each trigger's candidates in a list of the layers' bounds sorted by
    // their left edge, made afresh at each step: in a crowd the layer trees' fattened boxes
    // overlap many times over, and a walk down them visits far more nodes than a short run of
    // the list. Both give the same candidates (every collider whose tight bounds touch the
    // trigger's); the pairs are sorted after, so the order they are found in does not matter.
    struct XSpan {
        float lowX, highX, lowY, highY;
        int layer;
        ColliderState* state;
    };
    struct XLayer {
        size_t begin = 0, end = 0;  // its run of byX
        float widest = 0;           // the widest bounds on it
    };
    std::vector<XSpan> byX;  // by layer, then left edge
    std::array<XLayer, 32> xLayers;
    uint32_t byXLeftOut = 0;  // layers with bounds that are not finite: their trees answer
    /// Fills byX and xLayers with the colliders of the given layers as they are now.
    void SortLayersByX(uint32_t layers);
    /// Calls consider(state) for every collider on `layer` whose bounds touch `box`, from byX.
    template <class Consider>
    void ForEachTouchingBounds(const b2AABB& box, int layer, Consider&& consider) const;
    std::vector<PairEntry> pairs;  // sorted
    std::vector<PairEntry> nextPairs;
    std::vector<ContactEvent> events;
    std::vector<ContactEvent> pendingExits;
    int scopeDepth = 0;
    bool flushing = false;
    int dynamicSolids = 0;  // solid colliders on dynamic bodies

    /// Takes the body out; its colliders become static ones.
    void DestroyBody(BodyState& b);

private:
    BodyState* EnsureBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c, BodyState* body);
    void Anchor(ColliderState& s, BodyState* body);
    void ReleaseAnchor(ColliderState& s);
    /// Rebuilds shapes and fixtures when the collider's map or parameters changed; moves its
    /// proxy. `force` rebuilds regardless.
    void SyncCollider(ColliderState& s, bool force);
    void RebuildFixtures(ColliderState& s);
    // Box2D makes a contact only where one side is a dynamic body. While no dynamic body carries
    // a solid collider, no fixture could touch anything, so none is made: a crowd of kinematic
    // units then moves without feeding Box2D's broad phase. The first such collider brings every
    // solid collider its fixtures, the last one takes them away.
    static bool OnDynamicBody(const ColliderState& s);
    bool WantsFixtures(const ColliderState& s) const;
    /// Counts `s` among the solid colliders of dynamic bodies or not, as it is now (`inWorld`
    /// false: it is leaving), and gives or takes fixtures where that changes what is wanted.
    void CountDynamicSolid(ColliderState& s, bool inWorld);
    /// Builds or drops the collider's fixtures when having them is not what is wanted.
    void MatchFixtures(ColliderState& s);
    void UpdateProxy(ColliderState& s);
    void DropProxy(ColliderState& s);
    void SetLayer(ColliderState& s, int layer);
    void RefreshUnder(GameObject& o);
    void ApplyMass(BodyState& b);
    void WriteBack();
    void FindTriggerPairs();
    void DeliverStepContacts();
    void Deliver(const ContactEvent& e);
    void DeliverTo(Collider2D& self, Collider2D& other, bool enter, bool exit);
    /// Whether a collider's object or its body's object hears OnTriggerStay2D.
    static bool HearsStay(const ColliderState& s);
    /// The collider on one side of an event (0: A), or null when it is gone.
    static Collider2D* SideOf(const ContactEvent& e, int side);
    void QueueExitsOf(ColliderState& s, bool notify);
    void SyncBody(BodyState& b);
    void FlushExits();
    static Rigidbody2D* NearestBody(const Collider2D& c);
};

/// The world of the running engine.
WorldImpl& CurrentWorld();
/// How many rigid body and collider components exist, in or out of a world.
size_t ExistingBodies();
size_t ExistingColliders();
/// The buffer of a collider's outline points while its bounds are worked out (made with room by
/// the world, so the first bounds asked for in a battle allocate nothing).
std::vector<b2Vec2>& OutlineScratch();

}  // namespace engine::physics_detail
