/*
 * Turns a collider's bounds into the corner points and gaps from which rays are cast. Start
 * derives the spacing once, after Awake has looked up the colliders, while UpdateRaycastOrigins
 * reads the box's bounds afresh at each call. Both work on the rectangle from InsetBounds.
 */
#include "game/combat/movement/RaycastController.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace game {

void RaycastController::Awake() {
    if (!boxcollider) boxcollider = GetComponent<engine::BoxCollider2D>();
    if (isUsePolygonCollider && !PolygonCollider) PolygonCollider = GetComponent<engine::PolygonCollider2D>();
    if (disableBoxColliderOnStart && boxcollider) boxcollider->SetEnabled(false);
}

void RaycastController::Start() { CalculateRaySpacing(); }

engine::Bounds RaycastController::InsetBounds(const engine::Collider2D* collider) const {
    if (!collider) return {engine::Vector2(transform().position()), {}};
    engine::Bounds bounds = collider->bounds();
    // The factor 2 covers both opposite sides: 0.03 comes off each dimension, so a box 1 unit wide
    // gives 0.97.
    bounds.Expand(skinWidth * -2);
    return bounds;
}

void RaycastController::UpdateRaycastOrigins() {
    const engine::Bounds bounds = InsetBounds(boxcollider.get());
    const engine::Vector2 min = bounds.min(), max = bounds.max();
    raycastOrigins.bottomLeft = {min.x, min.y};
    raycastOrigins.bottomRight = {max.x, min.y};
    raycastOrigins.topLeft = {min.x, max.y};
    raycastOrigins.topRight = {max.x, max.y};
}

void RaycastController::CalculateRaySpacing() {
    const engine::Collider2D* source = isUsePolygonCollider && PolygonCollider
                                           ? static_cast<const engine::Collider2D*>(PolygonCollider.get())
                                           : boxcollider.get();
    const engine::Bounds bounds = InsetBounds(source);
    // Two rays are the minimum, which keeps the divisors below at 1 or more; the raised count is
    // stored back in the field.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    const engine::Vector2 size = bounds.size();
    // Horizontal rays are stacked along the height, hence size.y. Four rays leave three gaps, so a
    // height of 0.9 gives 0.3.
    horizontalRaySpacing = size.y / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = size.x / static_cast<float>(verticalRayCount - 1);
}

}  // namespace game
