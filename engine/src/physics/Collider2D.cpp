/*
 * Connects collider components to the physics world. While a collider is in a world, _state points
 * to its entry there; setters store the new value first and then tell that world inside a Scope,
 * and without _state they only store it. OverlapPoint and attachedRigidbody use the world's shapes
 * and body when there is a _state, and otherwise build shapes or search the parents on the spot.
 * bounds() works from the Transform in both cases and caches its result.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "WorldImpl.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextCollider{1};
}

using physics_detail::CurrentWorld;
using physics_detail::WorldImpl;

// Relaxed order is enough, as the counter only has to hand out distinct numbers.
Collider2D::Collider2D() : _creationIndex(g_nextCollider.fetch_add(1, std::memory_order_relaxed)) {}

Collider2D::~Collider2D() {
    // Normally gone with OnDisable; this only covers a component deleted without it.
    if (_state) _state->owner->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() {
    _live = true;
    WorldImpl& world = CurrentWorld();
    WorldImpl::Scope scope(world);
    world.RefreshCollider(*this);
}

void Collider2D::OnDisable() {
    _live = false;
    if (!_state) return;
    // The world that holds the state, which need not be the current one any more.
    WorldImpl& world = *_state->owner;
    WorldImpl::Scope scope(world);
    world.RemoveCollider(*this);
}

void Collider2D::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    if (!_state) return;
    WorldImpl& world = *_state->owner;
    WorldImpl::Scope scope(world);
    world.ColliderTriggerChanged(*this);
}

void Collider2D::SetOffset(Vector2 offset) {
    _offset = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // Counted even without a world, because bounds() compares this number to see whether its
    // cached box is stale.
    ++_shapeVersion;
    if (!_state) return;
    WorldImpl& world = *_state->owner;
    WorldImpl::Scope scope(world);
    world.ColliderShapeChanged(*this);
}

Bounds Collider2D::bounds() const {
    const uint32_t version = transform().worldVersion();
    if (version != _boundsWorldVersion || _shapeVersion != _boundsShapeVersion) {
        _bounds = ComputeBounds();
        _boundsWorldVersion = version;
        _boundsShapeVersion = _shapeVersion;
    }
    return _bounds;
}

Bounds Collider2D::ComputeBounds() const {
    const physics_detail::Affine2 map = physics_detail::ReadAffine(transform());
    // Asked by every walking unit every frame: the outline buffer keeps its capacity.
    static thread_local std::vector<b2Vec2> points;
    points.clear();
    physics_detail::OutlinePoints(*this, points);
    if (points.empty()) return Bounds{{map.origin.x, map.origin.y}, {}};
    float pad = 0;
    // A circle's outline is just its centre, so the radius is added here, scaled by the longer
    // axis as in BuildShapes: radius 0.5 at scale (2, 3) pads by 1.5.
    if (shapeType() == ColliderShape2D::Circle)
        pad = std::fabs(static_cast<const CircleCollider2D*>(this)->radius()) *
              std::max(map.ex.Length(), map.ey.Length());
    b2Vec2 lo = map.Apply(points[0]), hi = lo;
    for (const b2Vec2& p : points) {
        const b2Vec2 w = map.Apply(p);
        lo = b2Min(lo, w);
        hi = b2Max(hi, w);
    }
    lo -= b2Vec2(pad, pad);
    hi += b2Vec2(pad, pad);
    return Bounds{{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}, {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2}};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    const b2Vec2 p(point.x, point.y);
    if (_state) {
        for (int i = 0; i < _state->shapes.count(); ++i)
            if (_state->shapes.at(i).TestPoint(_state->xf, p)) return true;
        return false;
    }
    // These shapes are built straight in world space, hence the identity transform. Box2D's edge
    // shapes never contain a point, so an edge collider gives false.
    physics_detail::ShapeSet shapes;
    physics_detail::BuildShapes(*this, physics_detail::ReadAffine(transform()), shapes);
    b2Transform identity;
    identity.SetIdentity();
    for (int i = 0; i < shapes.count(); ++i)
        if (shapes.at(i).TestPoint(identity, p)) return true;
    return false;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (_state) return _state->body ? _state->body->rb : nullptr;
    // The nearest active and enabled body wins, starting with the collider's own object; disabled
    // ones are passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void BoxCollider2D::SetSize(Vector2 size) {
    _size = size;
    ShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    ShapeChanged();
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    ShapeChanged();
}

}  // namespace engine
