#pragma once
// What every hurtable thing on the battlefield offers. Attackers never touch a target's health:
// they take the collider they struck, ask its object for a component implementing this
// interface (DamageRules::FindReceiver), and call it.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/core/CombatTypes.h"
#include "game/core/WeaponEffect.h"

namespace game {

class ICanTakeDamage {
public:
    virtual ~ICanTakeDamage() = default;

    /// `damage` is before the receiver's own multiplier; `force` is the hit's push (zero from
    /// every built-in attacker); `hitPoint` is the world point of the hit; `instigator` who
    /// caused it (may be null); `timeEffect` the length of a forced effect; `weaponEffect` the
    /// attacker's effect record or null, valid for this call only; `forceEffect` overrides the
    /// record's own type unless NONE.
    virtual void TakeDamage(float damage, engine::Vector2 force, engine::Vector2 hitPoint,
                            engine::GameObject* instigator, BODYPART bodyPart, float timeEffect,
                            const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) = 0;
};

}  // namespace game
