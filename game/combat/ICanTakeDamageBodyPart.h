#pragma once
// A second way of taking hits, by body part with push, ragdoll and shock percentages. Projectiles
// fall back to it when the struck object has no ICanTakeDamage; no built-in component implements
// it, so only the interface and the dispatch to it exist.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/core/WeaponEffect.h"

namespace game {

class ICanTakeDamageBodyPart {
public:
    virtual ~ICanTakeDamageBodyPart() = default;

    virtual void TakeDamage(float damage, engine::Vector2 force, engine::Vector2 hitPosition,
                            engine::GameObject* instigator, const WeaponEffect* weaponEffect, float pushBackPercent,
                            float knockDownRagdollPercent, float shockPercent) = 0;
};

}  // namespace game
