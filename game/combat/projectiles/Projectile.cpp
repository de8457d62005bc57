/*
 * Stores the data of a shot and sorts its trigger contacts. Both Initialize overloads call
 * OnInitialized last, so a subclass finds the new values in place there. OnTriggerEnter2D then
 * chooses a virtual reaction by layer, owner and receiver, in that order; the reactions do nothing
 * in this class until a subclass overrides them.
 */
#include "game/combat/projectiles/Projectile.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Transform.h"
#include "game/combat/DamageRules.h"

namespace game {

void Projectile::FaceAlong(engine::Vector2 direction) {
    // The angle is measured from the positive x axis: (0, 1) gives 90 degrees and (-1, 0) gives
    // 180.
    const float angle = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
    transform().SetEulerAngles({0, 0, angle});
}

void Projectile::Initialize(engine::GameObject* owner, engine::Vector2 direction, engine::Vector2 initialVelocity,
                            bool isExplosion, bool canGoBackToOwner, float newDamage, const WeaponEffect* effect) {
    FaceAlong(direction);
    Owner = owner;
    Direction = direction;
    InitialVelocity = initialVelocity;
    Explosion = isExplosion;
    CanGoBackOwner = isExplosion && canGoBackToOwner;
    NewDamage = newDamage;
    weaponEffect = effect ? std::optional<WeaponEffect>(*effect) : std::nullopt;
    OnInitialized();
}

void Projectile::Initialize(engine::GameObject* owner, engine::Vector2 direction, engine::Vector2 initialVelocity,
                            bool isExplosion, float Mindamage, float MaxDamage, int critPercent,
                            engine::Vector2 pushForce, const WeaponEffect* effect) {
    Owner = owner;
    Direction = direction;
    InitialVelocity = initialVelocity;
    Explosion = isExplosion;
    NewDamage = engine::Random::Range(Mindamage, MaxDamage);
    force = pushForce;
    weaponEffect = effect ? std::optional<WeaponEffect>(*effect) : std::nullopt;
    OnInitialized();
}

void Projectile::OnTriggerEnter2D(engine::Collider2D* other) {
    // A projectile that ended on an earlier contact of the same step reacts no more.
    if (!other || !isActiveAndEnabled()) return;
    engine::GameObject& object = other->gameObject();
    // The mask comes before the owner test, so an owner on a layer outside the mask is reported
    // through OnNotCollideWith.
    if (!LayerCollision.Contains(object.layer())) {
        OnNotCollideWith(other);
        return;
    }
    // Tested before the receiver lookup, otherwise an owner that can take damage would be hurt by
    // its own shot.
    if (&object == Owner.get()) {
        OnCollideOwner();
        return;
    }
    if (ICanTakeDamage* target = DamageRules::FindReceiver(object)) {
        // A projectile can itself be a receiver. One from another owner goes to OnCollideOther
        // instead of being dealt damage; two shots without an owner compare equal and ignore each
        // other.
        const Projectile* otherShot = object.GetComponent<Projectile>();
        if (!otherShot)
            OnCollideTakeDamage(other, target);
        else if (otherShot->Owner.get() != Owner.get())
            OnCollideOther(other);
        return;
    }
    // Reached only without an ordinary receiver, so an object offering both is treated as an
    // ordinary target.
    if (ICanTakeDamageBodyPart* target = DamageRules::FindBodyPartReceiver(object)) {
        OnCollideTakeDamageBodyPart(other, target);
        return;
    }
    OnCollideOther(other);
}

}  // namespace game
