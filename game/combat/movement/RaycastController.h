#pragma once
// The geometry of a ray-cast mover: ray origins at the corners of the unit's box collider, inset
// by a skin width, and the spacing of the rays along each side. Controller2D moves with it.
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/physics/Collider2D.h"

namespace game {

struct RaycastOrigins {
    engine::Vector2 topLeft, topRight;
    engine::Vector2 bottomLeft, bottomRight;
};

class RaycastController : public engine::Component {
public:
    static constexpr float skinWidth = 0.015f;

    /// What the rays hit.
    engine::LayerMask collisionMask;
    int horizontalRayCount = 4;
    int verticalRayCount = 4;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    /// The unit's collider; found on the object when unset.
    engine::Ref<engine::BoxCollider2D> boxcollider;
    bool disableBoxColliderOnStart = false;
    RaycastOrigins raycastOrigins;
    /// Take the ray spacing from a polygon collider instead of the box.
    bool isUsePolygonCollider = false;
    engine::Ref<engine::PolygonCollider2D> PolygonCollider;

    void Awake() override;
    void Start() override;

    void UpdateRaycastOrigins();
    void CalculateRaySpacing();

protected:
    /// The collider's bounds shrunk by the skin width on every side (a point at the object
    /// without a collider).
    engine::Bounds InsetBounds(const engine::Collider2D* collider) const;
};

}  // namespace game
