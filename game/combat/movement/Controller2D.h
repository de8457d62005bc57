#pragma once
// The ground controller of walking units. It takes the displacement a unit wants for this frame,
// shortens it against walls, floors, ceilings and slopes found by short rays from the edges of
// the unit's box collider, moves the unit by what is left, and reports what it touched.
// Platforms tagged "Through" are one-way: passed from below, stood on from above, and fallen
// through for 0.2 s when the input's y is -1.
//
// Directions: "up" is the unit's own up axis; sideways rays run along the world's x axis, so a
// unit turned 180 degrees about the vertical axis (facing right) still casts the way it moves.
#include <array>

#include "engine/Math.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/movement/CollisionInfo.h"
#include "game/combat/movement/RaycastController.h"

namespace game {

class Controller2D : public RaycastController {
public:
    static constexpr std::string_view ThroughTag = "Through";
    /// Seconds a platform is ignored after the unit starts falling through it.
    static constexpr float FallThroughTime = 0.2f;

    float maxClimbAngle = 80;
    float maxDescendAngle = 80;
    float checkGroundAheadLength = 0.35f;
    CollisionInfo collisions;
    engine::Vector2 playerInput;
    /// Run the collision passes (off: the unit moves freely).
    bool HandlePhysic = true;
    /// Swaps floor and ceiling.
    bool inverseGravity = false;
    /// The facing of the last move.
    bool isFacingRight = false;
    bool ignoreCheckGroundAhead = true;
    /// The last sideways pass met a wall (a surface between 85 and 95 degrees).
    bool isWall = false;

    void Start() override;

    /// Stores the two flags and moves with no input. Returns the displacement applied.
    engine::Vector3 Move(engine::Vector3 velocity, bool standingOnPlatform, bool facingRight,
                         bool ignoreGroundAhead);
    /// One step: `velocity` is this frame's displacement, not a speed.
    engine::Vector3 Move(engine::Vector3 velocity, engine::Vector2 input, bool standingOnPlatform = false);

    void HorizontalCollisions(engine::Vector3& velocity);
    void VerticalCollisions(engine::Vector3& velocity);
    void ClimbSlope(engine::Vector3& velocity, float slopeAngle);
    void DescendSlope(engine::Vector3& velocity);
    bool CheckGroundedAhead(const engine::Vector3& velocity);
    void ResetFallingThroughPlatform() { collisions.fallingThroughPlatform = false; }

    /// Critically damped smoothing toward `target` (no speed limit); `velocity` is its state.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

private:
    engine::Vector2 Up() const;
    engine::RaycastHit2D Cast(engine::Vector2 origin, engine::Vector2 direction, float length) const;
    mutable engine::Vector2 _up;
    mutable uint32_t _upWorldVersion = 0;  // the transform's world version _up was read at (0: never)
    // A unit casts much the same rays at every move: each ray of a move (in the order cast) keeps
    // its last two questions and answers. Standing, it asks them again bit for bit (its moves are not
    // quite zero, but the ground's height absorbs them); walking on flat ground, it asks them
    // from the same height, and the memo knows over which stretch of x its answer holds.
    static constexpr int kRayMemos = 12;
    mutable int _castsThisMove = 0;
    mutable std::array<engine::RaycastMemo, kRayMemos> _rayMemos;
};

}  // namespace game
