/*
 * Keeps a component's body settings and, while the world holds a record for it in _state, passes
 * changes on to the Box2D body. Setters store the value first and forward it only if there is a
 * body, so a value given earlier is kept. The motion and pose getters prefer the live body and
 * otherwise fall back on the stored value or the transform. Enabling, disabling and switching
 * simulation go through RefreshBody inside a Scope, which holds contact exits back until the
 * change is complete.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <atomic>

#include "WorldImpl.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextBody{1};
std::atomic<size_t> g_existingBodies{0};
}  // namespace

size_t physics_detail::ExistingBodies() { return g_existingBodies.load(std::memory_order_relaxed); }

using physics_detail::CurrentWorld;
using physics_detail::WorldImpl;

Rigidbody2D::Rigidbody2D() : _creationIndex(g_nextBody.fetch_add(1, std::memory_order_relaxed)) {
    g_existingBodies.fetch_add(1, std::memory_order_relaxed);
}

Rigidbody2D::~Rigidbody2D() {
    g_existingBodies.fetch_sub(1, std::memory_order_relaxed);
    // Normally gone with OnDisable; this only covers a component deleted without it.
    if (_state) _state->owner->DestroyBody(*_state);
}

void Rigidbody2D::OnEnable() {
    _live = true;
    WorldImpl& world = CurrentWorld();
    WorldImpl::Scope scope(world);
    world.RefreshBody(*this);
}

void Rigidbody2D::OnDisable() {
    _live = false;
    // A body that is in a world must leave that one, which need not be the current one.
    WorldImpl& world = _state ? *_state->owner : CurrentWorld();
    WorldImpl::Scope scope(world);
    world.RefreshBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (_bodyType == type) return;
    _bodyType = type;
    if (_state) _state->owner->BodyTypeChanged(*this);
}

Vector2 Rigidbody2D::velocity() const {
    if (!_state) return _velocity;
    const b2Vec2 v = _state->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    _velocity = velocity;
    if (_state) _state->body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::angularVelocity() const {
    return _state ? _state->body->GetAngularVelocity() * Mathf::Rad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_state) _state->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_state) _state->body->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    // Keeps the mass above zero: SetMass(0) stores 0.0001.
    _mass = std::max(mass, 1e-4f);
    if (_state) _state->owner->BodyMassChanged(*_state);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    _freezeRotation = freeze;
    if (!_state) return;
    _state->body->SetFixedRotation(freeze);
    // SetFixedRotation makes Box2D work the mass out again from the fixtures, so the component's
    // mass has to be applied after it, not before.
    _state->owner->BodyMassChanged(*_state);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (_simulated == simulated) return;
    _simulated = simulated;
    // While disabled only the flag is stored; the refresh in OnEnable comes later.
    if (!_live) return;
    WorldImpl& world = CurrentWorld();
    WorldImpl::Scope scope(world);
    world.RefreshBody(*this);
}

Vector2 Rigidbody2D::position() const {
    if (!_state) return transform().position();
    const b2Vec2 p = _state->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // Read from the transform, the angle lies within half a turn; the body's own angle keeps
    // counting, so a turn and a quarter can read 450 there and 90 here.
    if (!_state) return physics_detail::PoseOf(physics_detail::ReadAffine(transform())).q.GetAngle() * Mathf::Rad2Deg;
    return _state->body->GetAngle() * Mathf::Rad2Deg;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!_state) return;
    const b2Vec2 f(force.x, force.y);
    // An impulse changes the velocity at once, 6 on a mass of 2 adding 3; a force acts over the
    // next step. The true wakes a sleeping body.
    if (mode == ForceMode2D::Impulse) _state->body->ApplyLinearImpulseToCenter(f, true);
    else _state->body->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!_state) return;
    if (mode == ForceMode2D::Impulse) _state->body->ApplyAngularImpulse(torque, true);
    else _state->body->ApplyTorque(torque, true);
}

}  // namespace engine
