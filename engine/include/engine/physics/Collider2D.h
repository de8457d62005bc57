#pragma once
// 2D colliders: box, circle, polygon and edge shapes on a game object.
//
// A collider takes part in physics while it is enabled and its object is active. It belongs to
// the nearest enabled Rigidbody2D on its object or above it; without one it is a static collider
// that follows its transform when code moves it. Its layer is its object's layer, its tag its
// object's tag.
//
// Shapes are given in the object's local space (scaled, rotated and mirrored with it) and moved
// by `offset`. A solid collider collides with dynamic bodies; a trigger does not collide, it
// reports contacts instead.
//
// Trigger contacts:
// - A pair touches when at least one side is a trigger, the layer collision matrix lets their
//   layers meet, at least one side belongs to a dynamic or kinematic Rigidbody2D (two static
//   colliders never report contacts) and the shapes overlap. Colliders of one body never touch.
// - After each physics step, each touching pair gets exactly one call per side: OnTriggerEnter2D
//   on its first step, OnTriggerStay2D on every later one, OnTriggerExit2D on the step it ends.
//   Pairs come in creation order (the earlier collider's side first). The call goes to every
//   component of the collider's object (disabled ones too) and of its body's object.
// - Disabling a collider, deactivating its object or destroying it ends its contacts at that
//   moment: the exits are delivered then, to each side whose object is still active. Objects being
//   destroyed take part in no contact from the moment Destroy is called, and hear nothing.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Rigidbody2D;
class PhysicsWorld;
namespace physics_detail {
struct ColliderState;
struct WorldImpl;
}  // namespace physics_detail

enum class ColliderShape2D { Box, Circle, Polygon, Edge };

class Collider2D : public Component {
public:
    ~Collider2D() override;

    virtual ColliderShape2D shapeType() const = 0;

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    Vector2 offset() const { return _offset; }
    void SetOffset(Vector2 offset);

    /// The world-space box around the shape, from the transform as it is now (also while the
    /// collider is disabled, so ray origins can be placed from a disabled collider).
    Bounds bounds() const;
    /// Whether a world point lies inside the shape (never for an edge).
    bool OverlapPoint(Vector2 point) const;
    /// The body this collider belongs to, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    /// Creation order among colliders; queries return equal results in this order.
    uint64_t creationIndex() const { return _creationIndex; }
    /// Bumped by every change of the shape's parameters.
    uint32_t shapeVersion() const { return _shapeVersion; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D();
    /// Shape parameters changed: rebuild the physics shape.
    void ShapeChanged();

private:
    friend struct physics_detail::WorldImpl;
    Bounds ComputeBounds() const;
    physics_detail::ColliderState* _state = nullptr;
    uint64_t _creationIndex;
    uint32_t _shapeVersion = 0;
    // The last bounds and what they were computed from (ray origins ask twice a move).
    mutable Bounds _bounds;
    mutable uint32_t _boundsWorldVersion = 0, _boundsShapeVersion = 0;
    bool _live = false;  // between OnEnable and OnDisable
    bool _isTrigger = false;
    Vector2 _offset;
};

class BoxCollider2D : public Collider2D {
public:
    ColliderShape2D shapeType() const override { return ColliderShape2D::Box; }
    Vector2 size() const { return _size; }
    void SetSize(Vector2 size);

private:
    Vector2 _size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    ColliderShape2D shapeType() const override { return ColliderShape2D::Circle; }
    float radius() const { return _radius; }
    void SetRadius(float radius);

private:
    float _radius = 0.5f;
};

/// A closed outline. Concave outlines are split into triangles; a self-crossing outline falls
/// back to its convex hull.
class PolygonCollider2D : public Collider2D {
public:
    ColliderShape2D shapeType() const override { return ColliderShape2D::Polygon; }
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

private:
    std::vector<Vector2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

/// An open line through its points, solid from both sides; it has no inside.
class EdgeCollider2D : public Collider2D {
public:
    ColliderShape2D shapeType() const override { return ColliderShape2D::Edge; }
    const std::vector<Vector2>& points() const { return _points; }
    void SetPoints(std::vector<Vector2> points);

private:
    std::vector<Vector2> _points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
