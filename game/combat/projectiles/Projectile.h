#pragma once
// The base of both projectiles: the shot's data, and a trigger contact turned into one of five
// reactions (not on the mask, the owner, a damageable target, a body-part target, anything
// else). A projectile is never hit by its owner, and two projectiles of the same owner pass
// through each other.
#include <optional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/ICanTakeDamageBodyPart.h"
#include "game/core/ICanTakeDamage.h"
#include "game/core/WeaponEffect.h"

namespace game {

class Projectile : public engine::Component {
public:
    /// Travel speed, units per second (simple projectiles).
    float Speed = 3;
    /// The layers it reacts to.
    engine::LayerMask LayerCollision;
    engine::Ref<engine::GameObject> Owner;
    engine::Vector2 Direction;
    /// Extra velocity; its x is added to the direction's x.
    engine::Vector2 InitialVelocity;
    bool CanGoBackOwner = false;
    /// The damage it deals; 0 means the projectile's own damage applies.
    float NewDamage = 0;
    bool Explosion = false;
    /// Push handed to body-part targets.
    engine::Vector2 force;
    /// The effect handed to its targets (a copy: the shooter may be gone before it lands).
    std::optional<WeaponEffect> weaponEffect;

    const WeaponEffect* weaponEffectOrNull() const { return weaponEffect ? &*weaponEffect : nullptr; }

    /// Turns its right axis along `direction`; it may go back to its owner only when it is an
    /// exploding one.
    void Initialize(engine::GameObject* owner, engine::Vector2 direction, engine::Vector2 initialVelocity,
                    bool isExplosion, bool canGoBackToOwner, float newDamage, const WeaponEffect* effect);
    /// NewDamage is drawn uniformly from Mindamage to MaxDamage (critPercent is not used).
    void Initialize(engine::GameObject* owner, engine::Vector2 direction, engine::Vector2 initialVelocity,
                    bool isExplosion, float Mindamage, float MaxDamage, int critPercent, engine::Vector2 pushForce,
                    const WeaponEffect* effect);

    virtual void OnInitialized() {}
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    virtual void OnNotCollideWith(engine::Collider2D* other) {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(engine::Collider2D* other, ICanTakeDamage* target) {}
    virtual void OnCollideTakeDamageBodyPart(engine::Collider2D* other, ICanTakeDamageBodyPart* target) {}
    virtual void OnCollideOther(engine::Collider2D* other) {}

protected:
    /// Its right axis along a direction (rotation about the depth axis).
    void FaceAlong(engine::Vector2 direction);
};

}  // namespace game
