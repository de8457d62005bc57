#include "game/combat/DamageRules.h"

#include <cmath>

#include "engine/Layers.h"
#include "engine/Random.h"

namespace game {

int DamageRules::Roll() { return engine::Random::Range(0, 100); }

float DamageRules::MeleeDamage(float dealDamage, float spreadFactor, bool critical) {
    const float spread = std::trunc(dealDamage * spreadFactor);
    const float damage = dealDamage + spread;
    return critical ? damage * 2 : damage;
}

float DamageRules::RollMeleeDamage(float dealDamage, int criticalPercent, bool& critical) {
    const float factor = engine::Random::Range(-0.1f, 0.1f);
    critical = Roll() < criticalPercent;
    return MeleeDamage(dealDamage, factor, critical);
}

WEAPON_EFFECT DamageRules::ResolveWeaponEffect(const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) {
    if (!weaponEffect) return WEAPON_EFFECT::NONE;
    return forceEffect != WEAPON_EFFECT::NONE ? forceEffect : weaponEffect->effectType;
}

ICanTakeDamage* DamageRules::FindReceiver(const engine::Collider2D* collider) {
    return collider ? FindReceiver(collider->gameObject()) : nullptr;
}

ICanTakeDamage* DamageRules::FindReceiver(const engine::GameObject& object) {
    return object.GetComponent<ICanTakeDamage>();
}

ICanTakeDamageBodyPart* DamageRules::FindBodyPartReceiver(const engine::GameObject& object) {
    return object.GetComponent<ICanTakeDamageBodyPart>();
}

// Looked up each time: layer names may be set up after the first unit exists, and the lookup
// is a short scan of 32 names without allocation.
int CombatLayers::Player() { return engine::LayerMask::NameToLayer("Player"); }
int CombatLayers::Enemy() { return engine::LayerMask::NameToLayer("Enemy"); }

}  // namespace game
