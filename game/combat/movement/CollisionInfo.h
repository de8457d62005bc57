#pragma once
// What the ground controller's last move touched. Kept across frames, so the objects it names
// are weak handles.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace game {

/// A ray hit kept beyond the frame of its query.
struct ControllerHit {
    engine::Ref<engine::Collider2D> collider;
    engine::Vector2 point;
    engine::Vector2 normal;
    float distance = 0;

    ControllerHit() = default;
    explicit ControllerHit(const engine::RaycastHit2D& hit)
        : collider(hit.collider), point(hit.point), normal(hit.normal), distance(hit.distance) {}
};

struct CollisionInfo {
    bool above = false, below = false;
    bool left = false, right = false;
    /// The last ray hit that stopped the move.
    ControllerHit ClosestHit;
    /// Objects last touched below and above.
    engine::Ref<engine::GameObject> hitBelowObj;
    engine::Ref<engine::GameObject> hitAboveObj;
    bool isGrounedAhead = false;
    bool climbingSlope = false;
    bool descendingSlope = false;
    /// Degrees.
    float slopeAngle = 0, slopeAngleOld = 0;
    /// The displacement asked for.
    engine::Vector3 velocityOld;
    int faceDir = 1;
    bool fallingThroughPlatform = false;

    void Reset() {
        isGrounedAhead = false;
        climbingSlope = false;
        descendingSlope = false;
        above = below = left = right = false;
        slopeAngleOld = slopeAngle;
        slopeAngle = 0;
    }
};

}  // namespace game
