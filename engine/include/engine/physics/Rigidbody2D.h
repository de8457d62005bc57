#pragma once
// Rigidbody2D: puts its object (and the colliders on it and below it) under the physics.
//
// Dynamic bodies move under gravity, forces and collisions and write their pose back to their
// transform after each physics step. Kinematic bodies move only by their velocity (or by code
// moving the transform) and are not pushed by anything. Static bodies do not move by themselves.
// Moving the transform by code teleports the body there before the next step; its velocity is
// kept.
//
// Units: velocity in units per second, angular velocity in degrees per second, torque and force in
// the engine's mass units (mass defaults to 1, whatever the colliders' size).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

namespace physics_detail {
struct BodyState;
struct WorldImpl;
}  // namespace physics_detail

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D final : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    Vector2 velocity() const;
    void SetVelocity(Vector2 velocity);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float mass() const { return _mass; }
    void SetMass(float mass);
    bool freezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    /// A body that is not simulated takes no part in physics: no motion, contacts or queries for
    /// its colliders.
    bool simulated() const { return _simulated; }
    void SetSimulated(bool simulated);

    /// The body's position and rotation (degrees) in the world.
    Vector2 position() const;
    float rotation() const;

    /// Force: applied over the next physics step. Impulse: changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    uint64_t creationIndex() const { return _creationIndex; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::WorldImpl;
    physics_detail::BodyState* _state = nullptr;
    uint64_t _creationIndex;
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    Vector2 _velocity;           // while not in the world
    float _angularVelocity = 0;  // degrees per second, while not in the world
    float _gravityScale = 1;
    float _mass = 1;
    bool _freezeRotation = false;
    bool _simulated = true;
    bool _live = false;  // between OnEnable and OnDisable
};

}  // namespace engine
