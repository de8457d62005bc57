/*
 * Turns the displacement a unit asks for into the one it can make, then applies it. Move clears
 * the last contacts and hands one velocity by reference through the slope, sideways and vertical
 * passes, so each pass works on what the one before left. That order matters: the vertical rays
 * start from the x the sideways pass settled, and a climb found sideways changes how the vertical
 * pass corrects. The passes share the collisions record, where slope flags and angles carry the
 * decisions of one to the next. Nothing moves until the final Translate.
 */
#include "game/combat/movement/Controller2D.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

namespace {
float Tan(float degrees) { return std::tan(degrees * engine::Mathf::Deg2Rad); }
float Sin(float degrees) { return std::sin(degrees * engine::Mathf::Deg2Rad); }
float Cos(float degrees) { return std::cos(degrees * engine::Mathf::Deg2Rad); }
}  // namespace

void Controller2D::Start() {
    RaycastController::Start();
    collisions.faceDir = 1;
}

engine::Vector2 Controller2D::Up() const {
    // Each pass of a move asks; the pose does not turn during the move.
    const engine::Transform& t = transform();
    // Asking for the up axis can itself bring the pose up to date and change the version, so the
    // version is stored only after that.
    if (t.worldVersion() != _upWorldVersion) {
        _up = engine::Vector2(t.up()).normalized();
        _upWorldVersion = t.worldVersion();  // read after the pose was worked out
    }
    return _up;
}

engine::RaycastHit2D Controller2D::Cast(engine::Vector2 origin, engine::Vector2 direction, float length) const {
    // Slots follow cast order; from the twelfth cast on, all rays share slot 11, so the index
    // never leaves the array.
    engine::RaycastMemo& memo = _rayMemos[static_cast<size_t>(std::min(_castsThisMove++, kRayMemos - 1))];
    return engine::Physics2D::Raycast(origin, direction, length, collisionMask, memo);
}

engine::Vector3 Controller2D::Move(engine::Vector3 velocity, bool standingOnPlatform, bool facingRight,
                                   bool ignoreGroundAhead) {
    isFacingRight = facingRight;
    ignoreCheckGroundAhead = ignoreGroundAhead;
    // Zero input means y is never -1 here, so units moved through this overload do not start
    // falling through "Through" platforms.
    return Move(velocity, engine::Vector2::zero(), standingOnPlatform);
}

engine::Vector3 Controller2D::Move(engine::Vector3 velocity, engine::Vector2 input, bool standingOnPlatform) {
    // Restarting the count lets a ray find the memo it filled on the previous move.
    _castsThisMove = 0;
    CalculateRaySpacing();
    UpdateRaycastOrigins();
    // Must come before any slope pass: it moves the last angle into slopeAngleOld and clears the
    // flags those passes set.
    collisions.Reset();
    collisions.velocityOld = velocity;
    playerInput = input;

    // With no sideways motion the old facing stays, and HorizontalCollisions still probes that
    // side.
    if (velocity.x != 0) collisions.faceDir = velocity.x >= 0 ? 1 : -1;
    if (velocity.y < 0) DescendSlope(velocity);
    if (HandlePhysic) {
        HorizontalCollisions(velocity);
        if (velocity.y != 0) VerticalCollisions(velocity);
    }
    CheckGroundedAhead(velocity);
    transform().Translate(velocity);
    // Set after the passes, since the vertical pass can overwrite below.
    if (standingOnPlatform) collisions.below = true;
    return velocity;
}

void Controller2D::HorizontalCollisions(engine::Vector3& velocity) {
    isWall = false;
    const float directionX = static_cast<float>(collisions.faceDir);
    // A unit that is almost still gets a fixed 0.075 ray, so it still senses a wall it leans on.
    float rayLength = std::fabs(velocity.x) < skinWidth ? 0.075f : std::fabs(velocity.x) + skinWidth;
    const engine::Vector2 up = Up();
    // On open ground the rays meet nothing: when nothing is near the area they sweep (from the
    // first origin to the last, each reaching rayLength sideways), none is cast.
    const engine::Vector2 first = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    const engine::Vector2 last = first + up * (horizontalRaySpacing * static_cast<float>(horizontalRayCount - 1));
    const float reach = directionX * rayLength;
    const engine::Vector2 low{std::min({first.x, last.x, first.x + reach, last.x + reach}), std::min(first.y, last.y)};
    const engine::Vector2 high{std::max({first.x, last.x, first.x + reach, last.x + reach}), std::max(first.y, last.y)};
    if (!engine::Physics2D::AnyBoundsTouch(low, high, collisionMask)) return;

    // Rays go from the bottom up, and each blocking hit shortens rayLength, so a later ray can
    // only find something nearer.
    for (int i = 0; i < horizontalRayCount; ++i) {
        engine::Vector2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin += up * (horizontalRaySpacing * static_cast<float>(i));
        const engine::RaycastHit2D hit = Cast(origin, engine::Vector2::right() * directionX, rayLength);
        // At distance 0 the ray starts inside a collider; using it would push the unit back by
        // skinWidth.
        if (!hit || hit.distance == 0) continue;

        const float slopeAngle = engine::Vector2::Angle(hit.normal, up);
        if (slopeAngle > 85 && slopeAngle < 95) isWall = true;

        // Only the lowest ray may start a climb. If the unit was descending, it has reached the
        // foot of a rise, so the descent is undone and the climb starts from the full
        // displacement.
        if (i == 0 && slopeAngle <= maxClimbAngle) {
            if (collisions.descendingSlope) {
                collisions.descendingSlope = false;
                velocity = collisions.velocityOld;
            }
            float distanceToSlopeStart = 0;
            // On a new slope the gap before it is walked flat. With x 0.5, skinWidth 0.05 and a
            // hit at 0.2, 0.15 is set aside, 0.35 climbs, and 0.15 is added back.
            if (slopeAngle != collisions.slopeAngleOld) {
                distanceToSlopeStart = hit.distance - skinWidth;
                velocity.x -= distanceToSlopeStart * directionX;
            }
            ClimbSlope(velocity, slopeAngle);
            velocity.x += distanceToSlopeStart * directionX;
        }

        // While climbing, hits on walkable slopes are ignored, or the slope itself would stop the
        // unit.
        if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
            velocity.x = (hit.distance - skinWidth) * directionX;
            rayLength = hit.distance;
            // Keeps the shortened move on the slope: at 45 degrees, x cut to 0.2 gives y 0.2.
            if (collisions.climbingSlope) velocity.y = Tan(collisions.slopeAngle) * std::fabs(velocity.x);
            collisions.left = directionX == -1;
            collisions.right = directionX == 1;
            collisions.ClosestHit = ControllerHit(hit);
        }
    }
}

void Controller2D::VerticalCollisions(engine::Vector3& velocity) {
    const float directionY = engine::Mathf::Sign(velocity.y);
    float rayLength = std::fabs(velocity.y) + skinWidth;
    const engine::Vector2 up = Up();
    const bool movingDown = directionY == -1;
    // Which way counts as "down" (toward the floor) for one-way platforms and the below flag.
    const bool towardFloor = inverseGravity ? !movingDown : movingDown;

    for (int i = 0; i < verticalRayCount; ++i) {
        engine::Vector2 origin = movingDown ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
        origin += engine::Vector2::right() * (verticalRaySpacing * static_cast<float>(i) + velocity.x);
        const engine::RaycastHit2D hit = Cast(origin, up * directionY, rayLength);
        if (!hit) continue;

        if (hit.collider->CompareTag(ThroughTag)) {
            // Distance 0 means the unit is still inside the platform, so it keeps passing.
            if (!towardFloor || hit.distance == 0 || collisions.fallingThroughPlatform) continue;
            if (playerInput.y == -1) {
                // Reset leaves this flag alone, so it lasts over several moves until the timer
                // clears it, and no second timer starts meanwhile.
                collisions.fallingThroughPlatform = true;
                Invoke([this] { ResetFallingThroughPlatform(); }, FallThroughTime);
                continue;
            }
        }

        // With y -0.5, skinWidth 0.05 and a hit at 0.3, y becomes -0.25. A hit nearer than
        // skinWidth reverses the sign and moves the unit back out.
        velocity.y = (hit.distance - skinWidth) * directionY;
        rayLength = hit.distance;
        if (collisions.climbingSlope)
            velocity.x = velocity.y / Tan(collisions.slopeAngle) * engine::Mathf::Sign(velocity.x);

        collisions.below = towardFloor;
        collisions.above = !towardFloor;
        collisions.ClosestHit = ControllerHit(hit);
        collisions.hitBelowObj = movingDown ? &hit.collider->gameObject() : nullptr;
        collisions.hitAboveObj = collisions.velocityOld.y >= 0 ? &hit.collider->gameObject() : nullptr;
    }

    // The slope may change partway up, so one more sideways ray is cast from the raised height. On
    // a different angle the unit stops at the new surface and stores its angle for the next move.
    if (collisions.climbingSlope) {
        const float directionX = engine::Mathf::Sign(velocity.x);
        rayLength = std::fabs(velocity.x) + skinWidth;
        const engine::Vector2 origin =
            (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) + up * velocity.y;
        const engine::RaycastHit2D hit = Cast(origin, engine::Vector2::right() * directionX, rayLength);
        if (hit) {
            const float slopeAngle = engine::Vector2::Angle(hit.normal, up);
            if (slopeAngle != collisions.slopeAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                collisions.slopeAngle = slopeAngle;
            }
        }
    }
}

void Controller2D::ClimbSlope(engine::Vector3& velocity, float slopeAngle) {
    // The sideways displacement is taken as distance along the surface, so slopes do not speed the
    // unit up: x 1 at 30 degrees becomes x 0.87, y 0.5.
    const float moveDistance = std::fabs(velocity.x);
    const float climbVelocityY = Sin(slopeAngle) * moveDistance;
    if (velocity.y > climbVelocityY) return;  // jumping off the slope
    velocity.y = climbVelocityY;
    velocity.x = Cos(slopeAngle) * moveDistance * engine::Mathf::Sign(velocity.x);
    // The climb points y upward, so the vertical rays look away from the slope and cannot report
    // this ground.
    collisions.below = true;
    collisions.climbingSlope = true;
    collisions.slopeAngle = slopeAngle;
}

void Controller2D::DescendSlope(engine::Vector3& velocity) {
    const float directionX = engine::Mathf::Sign(velocity.x);
    const engine::Vector2 up = Up();
    // The trailing corner is the one nearest the slope when going downhill.
    const engine::Vector2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    const engine::RaycastHit2D hit = Cast(origin, -up, engine::Mathf::Infinity);
    if (!hit) return;
    const float slopeAngle = engine::Vector2::Angle(hit.normal, up);
    if (slopeAngle == 0 || slopeAngle > maxDescendAngle) return;
    // A downhill slope's normal leans the way the unit moves; otherwise the ground rises ahead.
    if (engine::Mathf::Sign(hit.normal.x) != directionX) return;
    const float moveDistance = std::fabs(velocity.x);
    // The ray is endless, so distance decides: at 45 degrees with x 0.2, ground more than 0.2
    // below the skin means falling, not descending.
    if (hit.distance - skinWidth > Tan(slopeAngle) * moveDistance) return;
    velocity.x = Cos(slopeAngle) * moveDistance * engine::Mathf::Sign(velocity.x);
    velocity.y -= Sin(slopeAngle) * moveDistance;
    collisions.slopeAngle = slopeAngle;
    collisions.descendingSlope = true;
    collisions.below = true;
}

bool Controller2D::CheckGroundedAhead(const engine::Vector3& velocity) {
    // Without sideways motion the facing given to Move picks the side, not faceDir.
    const int side = velocity.x != 0 ? collisions.faceDir : (isFacingRight ? 1 : -1);
    const engine::Vector2 origin = side == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    if (!Cast(origin, -Up(), checkGroundAheadLength)) return false;
    collisions.isGrounedAhead = true;
    return true;
}

float Controller2D::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division below finite when smoothTime is 0. The caller must keep
    // velocity between calls.
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0) return current;
    const float omega = 2.f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e^-x without an exponential: x 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

}  // namespace game
