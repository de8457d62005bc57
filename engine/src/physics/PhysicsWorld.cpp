// The physics system: membership of colliders and bodies, the per-frame sync with transforms, the
// step, and the trigger contacts found after it.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>

#include "WorldImpl.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {
// The world of the running engine, looked up once (queries are made thousands of times a frame).
thread_local Engine* g_worldEngine = nullptr;
// Both pointers are kept per thread and belong together: the world is valid only for the engine
// stored beside it.
thread_local PhysicsWorld* g_world = nullptr;
}  // namespace

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<physics_detail::WorldImpl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Without this, this thread's cache would keep pointing at the destroyed world, and a new
    // engine placed at the same address would pass the check in CurrentWorld and be given it.
    if (g_world == this) {
        g_world = nullptr;
        g_worldEngine = nullptr;
    }
}

void PhysicsWorld::BeginFrame() { _impl->SyncTransforms(); }
void PhysicsWorld::FixedStep(float dt) { _impl->Step(dt); }

namespace physics_detail {

WorldImpl& CurrentWorld() {
    Engine& engine = Engine::Current();
    // Looks the system up again only when this thread has switched engines or its cached world was
    // destroyed; otherwise a query costs two comparisons.
    if (g_worldEngine != &engine || !g_world) {
        g_world = &engine.System<PhysicsWorld>();
        g_worldEngine = &engine;
    }
    return g_world->impl();
}

namespace {

// Keeps the list ascending by id, which EraseById relies on for its binary search. The lists are
// walked in this order, so results do not depend on where records happen to lie in memory.
template <class T>
void InsertById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item->id, [](T* x, uint64_t id) { return x->id < id; });
    list.insert(at, item);
}

// A record from the free list, or a new one kept by the pool (records never move).
template <class T>
T* Acquire(std::vector<std::unique_ptr<T>>& pool, std::vector<T*>& free) {
    // A recycled record still holds what its last user left in it, so the callers reset the fields
    // they depend on.
    if (free.empty()) {
        pool.push_back(std::make_unique<T>());
        return pool.back().get();
    }
    T* item = free.back();
    free.pop_back();
    return item;
}

/// Makes the pool hold `count` items, the new ones free, each given its room by `makeRoom`.
template <class T, class MakeRoom>
void Prefill(std::vector<std::unique_ptr<T>>& pool, std::vector<T*>& free, size_t count, MakeRoom makeRoom) {
    free.reserve(count);
    pool.reserve(count);
    // Counts the records in use as well as the free ones: a pool of 10 asked for 12 gains 2. A
    // pool that is already large enough stays as it is.
    while (pool.size() < count) {
        pool.push_back(std::make_unique<T>());
        makeRoom(*pool.back());
        free.push_back(pool.back().get());
    }
}

template <class T>
void EraseById(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item->id, [](T* x, uint64_t id) { return x->id < id; });
    // The id only finds the place; the pointer must match too, so an item that is not in the list
    // leaves it unchanged.
    if (at != list.end() && *at == item) list.erase(at);
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

bool Pending(const Collider2D& c) { return c.destroyPending() || c.gameObject().destroyPending(); }

// Trigger contacts need a body that can move on at least one side.
bool Moves(const ColliderState& s) { return s.body && !s.body->isStatic; }

bool ShapesOverlap(const ColliderState& a, const ColliderState& b) {
    for (int i = 0; i < a.shapes.count(); ++i)
        for (int j = 0; j < b.shapes.count(); ++j)
            if (ShapesTouch(a.shapes.at(i), a.xf, b.shapes.at(j), b.xf)) return true;
    return false;
}

// Collects the colliders a trigger touches. The tests that read only the candidate's own record
// come first: in a crowd most candidates fail on their bounds, and their components stay unread.
struct TriggerQuery {
    // Null is not expected here: QueryCallback reads the collider records back through this tree.
    const b2DynamicTree* tree;
    ColliderState* trigger;
    bool triggerMoves;
    std::vector<PairEntry>* out;
    bool QueryCallback(int32 proxy) { return Consider(static_cast<ColliderState*>(tree->GetUserData(proxy))); }
    bool Consider(ColliderState* other) {
        ColliderState& t = *trigger;
        if (other == &t) return true;
        if (other->isTrigger && other->id < t.id) return true;  // that trigger's own pass finds the pair
        // The tree stores enlarged boxes, so its candidates may lie a little apart; this tests the
        // exact ones.
        if (!b2TestOverlap(t.aabb, other->aabb)) return true;
        // Colliders of the same body do not trigger each other.
        if (t.body && t.body == other->body) return true;
        if (!triggerMoves && !Moves(*other)) return true;
        if (!ShapesOverlap(t, *other) || Pending(*other->collider)) return true;
        PairEntry e;
        // The lower id goes first, so the same two colliders give the same key in every step,
        // whichever of them is the trigger. Ids 9 and 4 are stored as (4, 9).
        bool triggerFirst = t.id < other->id;
        e.a = triggerFirst ? &t : other;
        e.b = triggerFirst ? other : &t;
        e.idA = e.a->id;
        e.idB = e.b->id;
        out->push_back(e);
        return true;
    }
};

}  // namespace

// Called by Box2D for a possible contact. The row of one layer is shifted by the other: layers 2
// and 5 collide if bit 5 of row 2 is set. The matrix is kept symmetric, so the order of the
// fixtures does not matter.
bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    auto* sa = reinterpret_cast<ColliderState*>(a->GetUserData().pointer);
    auto* sb = reinterpret_cast<ColliderState*>(b->GetUserData().pointer);
    if (!sa || !sb) return b2ContactFilter::ShouldCollide(a, b);
    return (_matrix[static_cast<size_t>(sa->layer)] >> sb->layer) & 1u;
}

WorldImpl::WorldImpl() {
    // Every layer starts out colliding with every other and with itself.
    collisionMatrix.fill(~0u);
    // The stamps come from a counter shared by all worlds, so a new world does not start with
    // numbers an older one has used.
    layerChanged.fill(NextChange());
    world.SetContactFilter(&filter);
    colliders.reserve(1024);
    byX.reserve(1024);
    triggers.reserve(256);
    bodies.reserve(1024);
    pairs.reserve(256);
    nextPairs.reserve(256);
    events.reserve(256);
    OutlineScratch().reserve(16);
    pendingExits.reserve(64);
    hits.reserve(256);
    overlaps.reserve(256);
}

uint64_t WorldImpl::NextChange() {
    static std::atomic<uint64_t> count{0};
    // Only uniqueness matters, not the order of other memory accesses, so relaxed ordering is
    // enough. The first number handed out is 1.
    return count.fetch_add(1, std::memory_order_relaxed) + 1;
}

WorldImpl::~WorldImpl() {
    // The components may outlive the world (an engine torn down with objects still around).
    for (ColliderState* s : colliders) s->collider->_state = nullptr;
    for (BodyState* b : bodies) b->rb->_state = nullptr;
}

// ---- settings ----

void WorldImpl::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
    if (ignore) {
        // Both rows change to keep the matrix symmetric: ignoring layers 2 and 5 clears bit 5 of
        // row 2 and bit 2 of row 5.
        collisionMatrix[ua] &= ~(1u << b);
        collisionMatrix[ub] &= ~(1u << a);
    } else {
        collisionMatrix[ua] |= 1u << b;
        collisionMatrix[ub] |= 1u << a;
    }
    // Box2D keeps contacts it has already accepted; Refilter makes it ask ShouldCollide about them
    // again.
    for (ColliderState* s : colliders)
        if (s->layer == a || s->layer == b)
            for (b2Fixture* f : s->fixtures) f->Refilter();
}

void WorldImpl::Reserve(size_t bodyCount, size_t colliderCount) {
    // A rigid body usually carries a few colliders, a collider one fixture per piece.
    constexpr size_t kCollidersPerBody = 4;
    constexpr size_t kFixturesPerCollider = 2;
    bodies.reserve(bodyCount);
    Prefill(bodyPool, freeBodies, bodyCount, [](BodyState& b) { b.colliders.reserve(kCollidersPerBody); });
    colliders.reserve(colliderCount);
    // Any of the colliders may be a trigger, so this list gets room for all of them.
    triggers.reserve(colliderCount);
    byX.reserve(colliderCount);
    Prefill(colliderPool, freeColliders, colliderCount,
            [](ColliderState& c) { c.fixtures.reserve(kFixturesPerCollider); });
}

// ---- membership ----

Rigidbody2D* WorldImpl::NearestBody(const Collider2D& c) {
    // Starts at the collider's own object and climbs the parents; the first live body that is not
    // being destroyed wins.
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components())
            if (auto* rb = comp->As<Rigidbody2D>())
                if (rb->_live && !rb->destroyPending()) return rb;
    }
    return nullptr;
}

// Brings the collider's record in line with its component: adds, removes or moves it to another
// body. It may be called at any time, as a collider already in the right place is left alone.
void WorldImpl::RefreshCollider(Collider2D& c) {
    bool want = c._live && c.isActiveAndEnabled() && !Pending(c);
    Rigidbody2D* rb = want ? NearestBody(c) : nullptr;
    // A nearest body that is not simulated takes its colliders out of the world; they do not fall
    // through to a body higher up or become static.
    if (rb && !rb->simulated()) want = false;
    if (!want) {
        RemoveCollider(c);
        return;
    }
    BodyState* body = rb ? EnsureBody(*rb) : nullptr;
    if (!c._state) AddCollider(c, body);
    else if (c._state->body != body) Anchor(*c._state, body);
}

// The order matters. A wanted body must exist before the colliders below are attached to it, and
// an unwanted one goes last, once those colliders had their chance to leave it.
void WorldImpl::RefreshBody(Rigidbody2D& rb) {
    const bool want = rb._live && rb.isActiveAndEnabled() && !rb.destroyPending() &&
                      !rb.gameObject().destroyPending() && rb.simulated();
    if (want) EnsureBody(rb);
    RefreshUnder(rb.gameObject());
    if (!want && rb._state) DestroyBody(*rb._state);
}

void WorldImpl::RefreshUnder(GameObject& o) {
    // No user code runs in here (exits wait for the outermost Scope), so the lists hold still.
    const auto& comps = o.components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (auto* c = comps[i]->As<Collider2D>())
            if (c->_live || c->_state) RefreshCollider(*c);
    const auto& children = o.transform().children();
    for (size_t i = 0; i < children.size(); ++i) RefreshUnder(children[i]->gameObject());
}

// Returns the existing record or builds one. The Box2D body starts with the component's stored
// velocity, converted from degrees to radians per second.
BodyState* WorldImpl::EnsureBody(Rigidbody2D& rb) {
    if (rb._state) return rb._state;
    BodyState* b = Acquire(bodyPool, freeBodies);
    b->rb = &rb;
    b->transform = &rb.transform();
    b->object = &rb.gameObject();
    b->owner = this;
    b->id = rb.creationIndex();
    b->colliders.clear();
    const b2Transform pose = PoseOf(ReadAffine(rb.transform()));
    b2BodyDef def;
    def.type = ToB2(rb.bodyType());
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    def.linearVelocity = b2Vec2(rb._velocity.x, rb._velocity.y);
    def.angularVelocity = rb._angularVelocity * Mathf::Deg2Rad;
    def.gravityScale = rb.gravityScale();
    def.fixedRotation = rb.freezeRotation();
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body = world.CreateBody(&def);
    b->isStatic = rb.bodyType() == RigidbodyType2D::Static;
    b->seen = pose;
    b->seenVersion = rb.transform().worldVersion();
    // Read back from the body instead of copying `pose`: the rotation went through an angle and
    // may have been rounded, and WriteBack must not take that for motion.
    b->placed = b->body->GetTransform();
    rb._state = b;
    InsertById(bodies, b);
    ApplyMass(*b);
    return b;
}

void WorldImpl::DestroyBody(BodyState& b) {
    // Colliders still on it (moved in the hierarchy since) become static ones.
    while (!b.colliders.empty()) Anchor(*b.colliders.back(), nullptr);
    // A body that leaves the world comes back at rest.
    b.rb->_velocity = Vector2{};
    b.rb->_angularVelocity = 0;
    b.rb->_state = nullptr;
    EraseById(bodies, &b);
    world.DestroyBody(b.body);
    b.body = nullptr;
    b.rb = nullptr;
    freeBodies.push_back(&b);
}

// Sets up a record that may be recycled. It must be in `colliders` before Anchor runs, because
// Anchor may change the number of dynamic solids, and that goes through the list to give the
// others their fixtures.
void WorldImpl::AddCollider(Collider2D& c, BodyState* body) {
    ColliderState* s = Acquire(colliderPool, freeColliders);
    s->collider = &c;
    s->transform = &c.transform();
    s->object = &c.gameObject();
    s->owner = this;
    s->id = c.creationIndex();
    s->layer = c.gameObject().layer();
    s->isTrigger = c.isTrigger();
    // No proxy yet; the forced sync in Anchor creates it once the bounds are known.
    s->proxy = -1;
    s->xf.SetIdentity();
    c._state = s;
    InsertById(colliders, s);
    if (s->isTrigger) InsertById(triggers, s);
    Anchor(*s, body);
}

void WorldImpl::RemoveCollider(Collider2D& c, bool notify) {
    ColliderState* s = c._state;
    if (!s) return;
    // Has to come first: the queued exits take their colliders from the record, which is emptied
    // below.
    QueueExitsOf(*s, notify);
    ReleaseAnchor(*s);
    DropProxy(*s);
    EraseById(colliders, s);
    if (s->isTrigger) EraseById(triggers, s);
    // If this was the last dynamic solid, the others in `colliders` drop their fixtures. The
    // record has left that list by now, as it no longer has an anchor to work on.
    CountDynamicSolid(*s, false);
    c._state = nullptr;
    s->collider = nullptr;
    s->shapes.Clear();
    freeColliders.push_back(s);
}

// Puts the collider on the given body, or on a static Box2D body of its own when there is none, so
// that every collider in the world has something to carry its fixtures. The shapes are relative to
// the anchor, so a new one calls for a forced sync.
void WorldImpl::Anchor(ColliderState& s, BodyState* body) {
    ReleaseAnchor(s);
    s.body = body;
    if (body) {
        s.anchor = body->body;
        s.ownsAnchor = false;
        body->colliders.push_back(&s);
    } else {
        const b2Transform pose = PoseOf(ReadAffine(s.collider->transform()));
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        s.anchor = world.CreateBody(&def);
        s.ownsAnchor = true;
    }
    SyncCollider(s, true);
    CountDynamicSolid(s, true);
}

// On a shared body only this collider's fixtures may go, so they are destroyed one by one; a body
// made for this collider alone is then destroyed as well.
void WorldImpl::ReleaseAnchor(ColliderState& s) {
    if (s.anchor)
        for (b2Fixture* f : s.fixtures) s.anchor->DestroyFixture(f);
    s.fixtures.clear();
    if (s.ownsAnchor && s.anchor) world.DestroyBody(s.anchor);
    s.anchor = nullptr;
    s.ownsAnchor = false;
    if (BodyState* old = s.body) {
        s.body = nullptr;
        old->colliders.erase(std::remove(old->colliders.begin(), old->colliders.end(), &s), old->colliders.end());
        // The body lost some of its area, so its centre and inertia are worked out again.
        ApplyMass(*old);
    }
}

void WorldImpl::ColliderShapeChanged(Collider2D& c) {
    if (c._state) SyncCollider(*c._state, true);
}

void WorldImpl::ColliderTriggerChanged(Collider2D& c) {
    ColliderState* s = c._state;
    // Does nothing for a collider outside the world, whose record will read the flag when it is
    // added.
    if (!s || s->isTrigger == c.isTrigger()) return;
    s->isTrigger = c.isTrigger();
    NoteLayerChanged(s->layer);
    if (s->isTrigger) InsertById(triggers, s);
    else EraseById(triggers, s);
    // A trigger has no fixtures and a solid may need them. The count follows, since a dynamic
    // solid that becomes a trigger stops being one.
    RebuildFixtures(*s);
    CountDynamicSolid(*s, true);
}

void WorldImpl::BodyTypeChanged(Rigidbody2D& rb) {
    if (!rb._state) return;
    rb._state->body->SetType(ToB2(rb.bodyType()));
    rb._state->isStatic = rb.bodyType() == RigidbodyType2D::Static;
    // The same colliders may start or stop being dynamic solids with the new type, and this can
    // give or take the fixtures of the whole world.
    for (ColliderState* s : rb._state->colliders) CountDynamicSolid(*s, true);
    // Box2D recomputes the mass from the fixtures in SetType, so the component's own mass has to
    // be put back.
    ApplyMass(*rb._state);
}

void WorldImpl::BodyMassChanged(BodyState& b) { ApplyMass(b); }

void WorldImpl::ApplyMass(BodyState& b) {
    b2Body* body = b.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // The mass is the body's setting; the colliders only give its distribution.
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    const float mass = std::max(b.rb->mass(), 1e-4f);
    if (data.I > 0 && data.mass > 0) {
        // Inertia grows in proportion to mass: fixtures weighing 4 with an inertia of 1 give 0.5
        // for a body of mass 2.
        data.I *= mass / data.mass;
    } else {
        // No collider with an area: spin like a disc of radius 0.5.
        data.I = mass * 0.125f + mass * b2Dot(data.center, data.center);
    }
    data.mass = mass;
    body->SetMassData(&data);
}

// ---- shapes, fixtures, proxies ----

void WorldImpl::DropProxy(ColliderState& s) {
    if (s.proxy < 0) return;
    NoteLayerChanged(s.layer);
    trees[static_cast<size_t>(s.layer)].DestroyProxy(s.proxy);
    // The sum, the count and the occupied bit follow the tree: they change here and in
    // UpdateProxy, wherever a proxy is destroyed or created. A collider without a proxy returns
    // early, so nothing is taken off twice.
    layerRecordSums[static_cast<size_t>(s.layer)] -= reinterpret_cast<uintptr_t>(&s);
    if (--layerCounts[static_cast<size_t>(s.layer)] == 0) occupiedLayers &= ~(1u << s.layer);
    s.proxy = -1;
}

// The proxy is dropped while `s.layer` still names the tree it lives in. The caller has to run
// UpdateProxy afterwards, or the collider would be missing from the new tree.
void WorldImpl::SetLayer(ColliderState& s, int layer) {
    DropProxy(s);
    s.layer = layer;
    for (b2Fixture* f : s.fixtures) f->Refilter();
}

// Brings pose, layer, shapes and bounds up to date, doing only the work that changes call for.
// `force` rebuilds everything and is used when the anchor or the shape is new.
void WorldImpl::SyncCollider(ColliderState& s, bool force) {
    const int layer = s.object->layer();
    const uint32_t version = s.transform->worldVersion();
    // A collider on a body, with its transform, layer and body where the last full sync saw
    // them, would be left as it is: most colliders in a frame did not move.
    if (!force && !s.ownsAnchor && version == s.syncedVersion && layer == s.layer && s.xfSynced &&
        SamePose(s.anchor->GetTransform(), s.syncedXf))
        return;
    Collider2D& c = *s.collider;
    bool moved = force;
    if (layer != s.layer) {
        SetLayer(s, layer);
        moved = true;
    }
    const Affine2 map = ReadAffine(*s.transform, s.axes);
    b2Transform xf;
    if (s.ownsAnchor) {
        xf = PoseOf(map, s.axes);
        // Only a collider with its own anchor moves it; a shared body is placed by SyncBody, which
        // SyncTransforms runs first.
        if (!SamePose(xf, s.xf) || force) s.anchor->SetTransform(xf.p, xf.q.GetAngle());
        // The pose is read back, so the relative map below is measured against what Box2D really
        // holds after rounding.
        xf = s.anchor->GetTransform();
    } else {
        xf = s.anchor->GetTransform();
    }
    // What remains of the transform once the anchor's pose is taken out, such as scale and an
    // offset from the body. While it stays the same, a moving collider keeps its shapes and
    // fixtures and only its bounds are updated.
    const Affine2 relative = Relative(xf, map);
    if (force || c.shapeVersion() != s.shapeVersion || !NearlyEqual(relative, s.relative)) {
        s.relative = relative;
        s.shapeVersion = c.shapeVersion();
        BuildShapes(c, relative, s.shapes);
        RebuildFixtures(s);
        moved = true;
    }
    if (moved || !SamePose(xf, s.xf)) {
        s.xf = xf;
        UpdateProxy(s);
    }
    s.syncedVersion = version;
    s.syncedXf = xf;
    s.xfSynced = true;
}

bool WorldImpl::OnDynamicBody(const ColliderState& s) { return s.body && s.body->body->GetType() == b2_dynamicBody; }

// Fixtures serve the solver alone, so they are made only when something can be pushed: with no
// dynamic solid in the world, static and kinematic solids go without, and queries still find them
// in the trees.
bool WorldImpl::WantsFixtures(const ColliderState& s) const {
    return !s.isTrigger && (dynamicSolids > 0 || OnDynamicBody(s));
}

// Keeps `dynamicSolids` equal to the number of records flagged as such. Going from 0 to 1, or from
// 1 to 0, changes what every collider needs, so all are matched; going from 1 to 2 concerns this
// one alone.
void WorldImpl::CountDynamicSolid(ColliderState& s, bool inWorld) {
    const bool counts = inWorld && !s.isTrigger && OnDynamicBody(s);
    if (counts != s.dynamicSolid) {
        s.dynamicSolid = counts;
        const bool hadAny = dynamicSolids > 0;
        dynamicSolids += counts ? 1 : -1;
        if ((dynamicSolids > 0) != hadAny) {
            for (ColliderState* other : colliders) MatchFixtures(*other);
            return;
        }
    }
    if (inWorld) MatchFixtures(s);
}

void WorldImpl::MatchFixtures(ColliderState& s) {
    // True in the two cases that do not fit: fixtures are wanted and there are none, or there are
    // some and none are wanted.
    if (s.fixtures.empty() == WantsFixtures(s)) RebuildFixtures(s);
}

void WorldImpl::RebuildFixtures(ColliderState& s) {
    for (b2Fixture* f : s.fixtures) s.anchor->DestroyFixture(f);
    // The pointers are dead once Box2D has destroyed the fixtures, so the list is emptied even if
    // no new ones follow.
    s.fixtures.clear();
    if (WantsFixtures(s)) {
        // Triggers never collide: their contacts come from the layer trees.
        for (int i = 0; i < s.shapes.count(); ++i) {
            const b2Shape& shape = s.shapes.at(i);
            b2PolygonShape polygon;
            b2EdgeShape edge;
            const b2Shape* solid = &shape;
            // The solver keeps polygons and edges apart by a thin skin.
            if (shape.GetType() == b2Shape::e_polygon) {
                polygon = static_cast<const b2PolygonShape&>(shape);
                polygon.m_radius = b2_polygonRadius;
                solid = &polygon;
            } else if (shape.GetType() == b2Shape::e_edge) {
                edge = static_cast<const b2EdgeShape&>(shape);
                edge.m_radius = b2_polygonRadius;
                solid = &edge;
            }
            b2FixtureDef def;
            def.shape = solid;
            // The density only gives the pieces their relative weight; ApplyMass scales the result
            // to the body's mass.
            def.density = 1;
            def.friction = 0.4f;
            def.restitution = 0;
            // LayerContactFilter finds the collider's record, and with it the layer, through this
            // pointer.
            def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
            s.fixtures.push_back(s.anchor->CreateFixture(&def));
        }
    }
    if (s.body) ApplyMass(*s.body);
}

// Makes one box around all the pieces and enters it in the tree of the collider's layer, creating
// the proxy when there is none.
void WorldImpl::UpdateProxy(ColliderState& s) {
    b2AABB box;
    const int n = s.shapes.count();
    for (int i = 0; i < n; ++i) {
        b2AABB piece;
        s.shapes.at(i).ComputeAABB(&piece, s.xf, 0);
        if (i == 0) box = piece;
        else box.Combine(piece);
    }
    auto& tree = trees[static_cast<size_t>(s.layer)];
    NoteLayerChanged(s.layer);
    if (n == 0) {  // nothing left to hit
        DropProxy(s);
        return;
    }
    if (s.proxy < 0) {
        s.proxy = tree.CreateProxy(box, &s);
        ++layerCounts[static_cast<size_t>(s.layer)];
        layerRecordSums[static_cast<size_t>(s.layer)] += reinterpret_cast<uintptr_t>(&s);
        occupiedLayers |= 1u << s.layer;
    } else {
        // Box2D stretches the stored box along the displacement, so a steadily moving collider
        // needs fewer tree updates. `s.aabb` still holds the previous box here and is replaced
        // only afterwards.
        tree.MoveProxy(s.proxy, box, box.GetCenter() - s.aabb.GetCenter());
    }
    s.aabb = box;
}

// ---- the frame ----

void WorldImpl::SyncBody(BodyState& b) {
    const Transform& t = *b.transform;
    // `seen` was read from this very pose: it would compare equal.
    if (t.worldVersion() == b.seenVersion) return;
    b.seenVersion = t.worldVersion();
    const b2Transform pose = PoseOf(ReadAffine(t, b.axes), b.axes);
    // The version also rises for changes that leave the pose alone, such as a new scale, and those
    // must not disturb the body.
    if (SamePose(pose, b.seen)) return;
    // Code moved the transform: the body goes there and keeps its velocity.
    b.body->SetTransform(pose.p, pose.q.GetAngle());
    if (b.body->GetType() == b2_dynamicBody) b.body->SetAwake(true);
    b.seen = pose;
    b.placed = b.body->GetTransform();
}

void WorldImpl::SyncTransforms() {
    // Bodies go first, because a collider on a body takes its pose from it.
    for (BodyState* b : bodies) SyncBody(*b);
    for (ColliderState* s : colliders) SyncCollider(*s, false);
}

// Copies the poses Box2D has reached into the transforms. Static and sleeping bodies are skipped,
// as the step did not move them.
void WorldImpl::WriteBack() {
    for (BodyState* b : bodies) {
        b2Body* body = b->body;
        if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        const b2Transform& xf = body->GetTransform();
        if (SamePose(xf, b->placed)) continue;
        Transform& t = b->rb->transform();
        const Vector3 p = t.position();
        // The 2D world knows no depth, so z keeps the transform's value.
        t.SetPosition({xf.p.x, xf.p.y, p.z});
        const float turned = xf.q.GetAngle() - b->placed.q.GetAngle();
        // A body that only slid keeps its rotation untouched, so no rounding creeps in.
        if (turned != 0) {
            const Quaternion q = t.rotation();
            const float degrees = xf.q.GetAngle() * Mathf::Rad2Deg;
            // A plain 2D rotation is set outright, so rounding does not pile up; a mirrored
            // object (turned about y) is turned about the world's z axis.
            if (std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f) t.SetRotation(Quaternion::Euler(0, 0, degrees));
            else t.SetRotation(Quaternion::Euler(0, 0, turned * Mathf::Rad2Deg) * q);
        }
        b->placed = xf;
        // Reads back what the transform made of the new pose. Without it the next SyncBody would
        // see a new version, take the step's own motion for a move by code and set the body again.
        b->seen = PoseOf(ReadAffine(t, b->axes), b->axes);
        b->seenVersion = t.worldVersion();
        for (ColliderState* s : b->colliders) {
            s->xf = xf;
            // The step moved the collider past its last full sync. If code then put the body back
            // on `syncedXf`, the pose test alone would pass while the bounds still lay at the
            // stepped place; a false flag forces the full sync.
            s->xfSynced = SamePose(xf, s->syncedXf);
            UpdateProxy(*s);
        }
    }
}

// Moves made by code go in first, the solver runs with 8 velocity and 3 position iterations, and
// the triggers are tested where the bodies ended up. Call-backs come last, since they may change
// the world.
void WorldImpl::Step(float dt) {
    SyncTransforms();
    world.Step(dt, 8, 3);
    WriteBack();
    FindTriggerPairs();
    DeliverStepContacts();
}

// ---- trigger contacts ----

namespace {
bool FiniteBox(const b2AABB& b) {
    return std::isfinite(b.lowerBound.x) && std::isfinite(b.upperBound.x) && std::isfinite(b.lowerBound.y) &&
           std::isfinite(b.upperBound.y);
}
}  // namespace

// Lists the bounds on the given layers by layer and then by left edge, so each layer is one run of
// `byX`. Boxes that are not finite stay out, as a NaN would break the sort's ordering, and their
// layer is marked for the tree instead.
void WorldImpl::SortLayersByX(uint32_t layers) {
    byX.clear();
    byXLeftOut = 0;
    for (ColliderState* s : colliders) {
        if (s->proxy < 0 || !((layers >> s->layer) & 1u)) continue;
        const b2AABB& b = s->aabb;
        if (FiniteBox(b)) byX.push_back({b.lowerBound.x, b.upperBound.x, b.lowerBound.y, b.upperBound.y, s->layer, s});
        else byXLeftOut |= 1u << s->layer;
    }
    std::sort(byX.begin(), byX.end(), [](const XSpan& a, const XSpan& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.lowX < b.lowX;
    });
    xLayers.fill({});
    for (size_t i = 0; i < byX.size(); ++i) {
        XLayer& l = xLayers[static_cast<size_t>(byX[i].layer)];
        // An end of 0 means the layer has no entry yet, because a stored end is at least 1.
        if (l.end == 0) l.begin = i;
        l.end = i + 1;
        l.widest = std::max(l.widest, byX[i].highX - byX[i].lowX);
    }
}

template <class Consider>
void WorldImpl::ForEachTouchingBounds(const b2AABB& box, int layer, Consider&& consider) const {
    const XLayer& l = xLayers[static_cast<size_t>(layer)];
    const auto first = byX.begin() + static_cast<std::ptrdiff_t>(l.begin);
    const auto last = byX.begin() + static_cast<std::ptrdiff_t>(l.end);
    // Nothing on the layer starts further left than its widest bounds reach; the slack covers
    // the rounding of that reach.
    const float reach = l.widest * 1.0001f + 1e-3f + 1e-5f * std::fabs(box.lowerBound.x);
    auto at = std::lower_bound(first, last, box.lowerBound.x - reach, [](const XSpan& e, float x) { return e.lowX < x; });
    for (; at != last && at->lowX <= box.upperBound.x; ++at)
        if (at->highX >= box.lowerBound.x && at->lowY <= box.upperBound.y && at->highY >= box.lowerBound.y)
            consider(at->state);
}

// Builds the sorted list of pairs that touch now. It reads the bounds and poses left by WriteBack,
// and calls no user code.
void WorldImpl::FindTriggerPairs() {
    nextPairs.clear();
    uint32_t wanted = 0;
    // Only layers that some trigger can meet and that hold a collider are sorted; without any, the
    // sort is skipped.
    for (const ColliderState* t : triggers)
        if (t->proxy >= 0) wanted |= collisionMatrix[static_cast<size_t>(t->layer)] & occupiedLayers;
    if (wanted) SortLayersByX(wanted);
    for (ColliderState* t : triggers) {
        if (t->proxy < 0 || Pending(*t->collider)) continue;
        const bool finite = FiniteBox(t->aabb);
        uint32_t layers = collisionMatrix[static_cast<size_t>(t->layer)] & occupiedLayers;
        while (layers) {
            // Takes the layers from the lowest bit up: 0b101 gives layer 0, then loses that bit
            // and gives layer 2.
            const int layer = std::countr_zero(layers);
            layers &= layers - 1;
            const auto& tree = trees[static_cast<size_t>(layer)];
            TriggerQuery query{&tree, t, Moves(*t), &nextPairs};
            // Bounds that are not finite are left to the tree: the sorted list could not give
            // its answer for them.
            if (finite && !((byXLeftOut >> layer) & 1u))
                ForEachTouchingBounds(t->aabb, layer, [&](ColliderState* other) { query.Consider(other); });
            else
                tree.Query(&query, t->aabb);
        }
    }
    // DeliverStepContacts merges this list with the previous one and Deliver searches it, so both
    // need it sorted and without doubles.
    std::sort(nextPairs.begin(), nextPairs.end());
    nextPairs.erase(std::unique(nextPairs.begin(), nextPairs.end(),
                                [](const PairEntry& x, const PairEntry& y) { return !(x < y) && !(y < x); }),
                    nextPairs.end());
}

void WorldImpl::DeliverStepContacts() {
    // Compare with the last step: new pairs enter, kept pairs stay, lost pairs exit.
    events.clear();
    size_t i = 0, j = 0;
    // A pair that both sides have entered is the common case and carries only records and ids,
    // which saves making two component handles. Any other pair carries the handles, and Deliver
    // picks enter or stay for each side.
    auto touch = [&](const PairEntry& p) {
        if (p.enteredA && p.enteredB) events.push_back({ContactKind::Stay, p.idA, p.idB, {}, {}, true, true, p.a, p.b});
        else events.push_back({ContactKind::Touch, p.idA, p.idB, p.a->collider, p.b->collider});
    };
    // Walks two sorted lists side by side. Old pairs (1,2) and (3,4) against new (3,4) and (5,6)
    // give an exit for (1,2), a stay for (3,4), whose flags are carried over, and an enter for
    // (5,6).
    while (i < pairs.size() || j < nextPairs.size()) {
        if (j == nextPairs.size() || (i < pairs.size() && pairs[i] < nextPairs[j])) {
            const PairEntry& gone = pairs[i++];
            if (gone.enteredA || gone.enteredB)
                events.push_back({ContactKind::Exit, gone.idA, gone.idB, gone.a->collider, gone.b->collider,
                                  gone.enteredA, gone.enteredB});
        } else if (i == pairs.size() || nextPairs[j] < pairs[i]) {
            touch(nextPairs[j++]);
        } else {
            nextPairs[j].enteredA = pairs[i].enteredA;
            nextPairs[j].enteredB = pairs[i].enteredB;
            touch(nextPairs[j++]);
            ++i;
        }
    }
    // Must happen before delivery, because Deliver looks up and marks the pairs in `pairs`.
    pairs.swap(nextPairs);
    Scope scope(*this);
    // Indexed, with the event read afresh each time, since call-backs run in between.
    for (size_t k = 0; k < events.size(); ++k) Deliver(events[k]);
}

void WorldImpl::Deliver(const ContactEvent& e) {
    const ContactEvent event = e;  // the list may grow while call-backs run
    auto find = [&]() -> PairEntry* {
        PairEntry key;
        key.idA = event.idA;
        key.idB = event.idB;
        auto at = std::lower_bound(pairs.begin(), pairs.end(), key);
        return at != pairs.end() && at->idA == event.idA && at->idB == event.idB ? &*at : nullptr;
    };
    // A stay that neither side's objects hear changes nothing (the flags are set already): most
    // touching pairs in a crowd are projectiles passing over units.
    if (event.kind == ContactKind::Stay &&
        (!SideOf(event, 0) || !SideOf(event, 1) || (!HearsStay(*event.stateA) && !HearsStay(*event.stateB))))
        return;
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = SideOf(event, side);
        Collider2D* other = SideOf(event, 1 - side);
        if (!self || !other) return;
        if (event.kind == ContactKind::Exit) {
            // Only a side that was told of the enter hears the exit.
            if (side == 0 ? event.toA : event.toB) DeliverTo(*self, *other, false, true);
            continue;
        }
        // The pair may have ended while the other side's call-backs ran.
        PairEntry* pair = find();
        if (!pair) return;
        bool& entered = side == 0 ? pair->enteredA : pair->enteredB;
        const bool enter = !entered;
        // Set before the call-back: if that removes the collider, QueueExitsOf sees the flag and
        // queues the matching exit, and `pair` is not used once user code has run.
        entered = true;
        DeliverTo(*self, *other, enter, false);
    }
}

// Asks the same objects DeliverTo would call, the collider's own and its body's, so a stay is
// skipped only if nobody listens.
bool WorldImpl::HearsStay(const ColliderState& s) {
    const GameObject& own = *s.object;
    if (own.Hears(kTriggerStay)) return true;
    const GameObject* bodyObject = s.body ? s.body->object : nullptr;
    return bodyObject && bodyObject != &own && bodyObject->Hears(kTriggerStay);
}

Collider2D* WorldImpl::SideOf(const ContactEvent& e, int side) {
    if (e.kind != ContactKind::Stay) return side == 0 ? e.a.get() : e.b.get();
    const ColliderState& s = side == 0 ? *e.stateA : *e.stateB;
    // Records are recycled, so the id tells whether this one still belongs to the same collider. A
    // removed collider leaves null and a reused record another id; both end the event.
    return s.id == (side == 0 ? e.idA : e.idB) ? s.collider : nullptr;
}

void WorldImpl::DeliverTo(Collider2D& self, Collider2D& other, bool enter, bool exit) {
    // Components whose call-back does nothing are skipped (most objects hear no contact at all).
    const Hook hook = exit ? kTriggerExit : enter ? kTriggerEnter : kTriggerStay;
    auto callAll = [&](GameObject& o) {
        if (!o.Hears(hook)) return;
        const auto& comps = o.components();
        // Indexed and checked on every round, because a call-back may add components, switch the
        // object off or destroy it; the remaining components then hear nothing.
        for (size_t i = 0; i < comps.size(); ++i) {
            if (!o.activeInHierarchy() || o.destroyPending()) return;
            Component* c = comps[i].get();
            if (c->destroyPending() || !c->Hears(hook)) continue;
            if (exit) c->OnTriggerExit2D(&other);
            else if (enter) c->OnTriggerEnter2D(&other);
            else c->OnTriggerStay2D(&other);
        }
    };
    GameObject& own = self.gameObject();
    callAll(own);
    // The body's object hears about its child colliders' contacts too.
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &own) callAll(rb->gameObject());
}

// Takes the collider's pairs out of the list and queues exits for those that were entered. The
// kept pairs slide down in their old order, so the list stays sorted for Deliver.
void WorldImpl::QueueExitsOf(ColliderState& s, bool notify) {
    size_t keep = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const PairEntry& p = pairs[i];
        if (p.a != &s && p.b != &s) {
            pairs[keep++] = p;
            continue;
        }
        if (notify && (p.enteredA || p.enteredB))
            pendingExits.push_back({ContactKind::Exit, p.idA, p.idB, p.a->collider, p.b->collider, p.enteredA,
                                    p.enteredB});
    }
    pairs.resize(keep);
}

void WorldImpl::FlushExits() {
    // A call-back that removes more colliders may lead back here. The inner call returns at once,
    // and the outer loop, which reads the size on each round, delivers the exits added meanwhile.
    if (flushing) return;
    flushing = true;
    for (size_t i = 0; i < pendingExits.size(); ++i) Deliver(pendingExits[i]);
    pendingExits.clear();
    flushing = false;
}

}  // namespace physics_detail
}  // namespace engine
