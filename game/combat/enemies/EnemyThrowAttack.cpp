/*
 * Decides whether a throw may happen and carries it out as a pushed, spinning object. AllowAction
 * compares the clock with lastThrowTime, which Action renews, and CheckPlayer looks for a target
 * in a circle. Throw does not check either one, so the caller has to ask them first.
 */
#include "game/combat/enemies/EnemyThrowAttack.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/core/CombatFeedback.h"

namespace game {

// The comparison is strict: with throwRate 0.5 a throw at 10.0 allows the next one only after
// 10.5. The starting value of -999 leaves a new unit free to throw at once.
bool EnemyThrowAttack::AllowAction() const { return engine::Time::time() - lastThrowTime > throwRate; }

// Only the first count slots of _sight belong to this query; later slots may still hold colliders
// from an earlier one.
bool EnemyThrowAttack::CheckPlayer() {
    const engine::Transform* point = checkPoint.get();
    const engine::Vector2 centre = point ? point->position() : transform().position();
    const int count = engine::Physics2D::OverlapCircleNonAlloc(centre, radiusDetectPlayer, _sight, targetPlayer);
    if (!onlyAttackTheFortrest) return count > 0;
    for (int i = 0; i < count; ++i)
        if (CombatFeedback::IsFortress(_sight[static_cast<size_t>(i)]->gameObject())) return true;
    return false;
}

void EnemyThrowAttack::Action() {
    if (_throwObject) lastThrowTime = engine::Time::time();
}

engine::GameObject* EnemyThrowAttack::Throw(bool isFacingRight) {
    const engine::Transform* from = throwPosition.get();
    if (!from || !_throwObject) return nullptr;
    engine::GameObject* thrown = CombatFeedback::Create(_throwObject, from->position());
    if (auto* projectile = thrown->GetComponent<Projectile>()) projectile->NewDamage = damage;
    // The angle must be set before the push, because right() is read from it. At 60 degrees right
    // is about (0.5, 0.87), at 135 about (-0.71, 0.71), so both throws rise and the torque, 50 or
    // about -71 with addTorque 100, changes sign with the side.
    thrown->transform().SetEulerAngles({0, 0, isFacingRight ? angleThrow : 135.f});
    if (auto* body = thrown->GetComponent<engine::Rigidbody2D>()) {
        const engine::Vector2 right = thrown->transform().right();
        body->AddForce(right * engine::Random::Range(throwForceMin, throwForceMax));
        body->AddTorque(right.x * addTorque);
    }
    return thrown;
}

}  // namespace game
