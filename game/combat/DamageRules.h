#pragma once
// How each built-in attacker turns its settings into a damage number, how a receiver resolves a
// hit's weapon effect, how receivers are found, and how friend and foe are told apart (by the
// physics layers "Player" and "Enemy", never by class).
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/physics/Collider2D.h"
#include "game/combat/ICanTakeDamageBodyPart.h"
#include "game/core/CombatTypes.h"
#include "game/core/ICanTakeDamage.h"
#include "game/core/WeaponEffect.h"

namespace game {

class DamageRules {
public:
    /// Every built-in attacker hands this forced-effect time to its targets.
    static constexpr float DefaultTimeEffect = 0.5f;
    static constexpr std::string_view CritText = "CRIT!";
    static constexpr int CritFontSize = 30;
    /// "CRIT!" of melee hits.
    static constexpr engine::Color MeleeCritColor{1, 0, 0, 1};
    /// "CRIT!" of arrows.
    static constexpr engine::Color ArrowCritColor{1, 0.92156863f, 0.015686275f, 1};
    /// Damage numbers over units.
    static constexpr engine::Color DamageTextColor{1, 0, 0, 1};
    static constexpr int DamageTextFontSize = 40;

    /// A whole-number roll from 0 to 99.
    static int Roll();

    /// Melee: spread = truncate(dealDamage x spreadFactor) with the factor from -0.1 to 0.1; the
    /// critical hit doubles after the spread is added.
    static float MeleeDamage(float dealDamage, float spreadFactor, bool critical);
    /// The melee hit with a fresh spread factor and critical roll (roll < criticalPercent).
    static float RollMeleeDamage(float dealDamage, int criticalPercent, bool& critical);
    /// Arrow: critical when the rate (the table's value as stored) is above the whole-number roll.
    static bool IsArrowCritical(float criticalRate, int roll) { return criticalRate > static_cast<float>(roll); }
    static int ArrowDamage(int damage, bool critical) { return critical ? damage * 2 : damage; }
    /// A projectile deals its rolled NewDamage, or its own Damage when NewDamage is exactly 0.
    static float ProjectileDamage(float newDamage, int ownDamage) {
        return newDamage == 0.f ? static_cast<float>(ownDamage) : newDamage;
    }
    /// The effect a hit applies: none without a record whatever forceEffect says, else the
    /// forced effect unless NONE, else the record's own type.
    static WEAPON_EFFECT ResolveWeaponEffect(const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect);

    /// The receiver on the collider's object, or null when it has none.
    static ICanTakeDamage* FindReceiver(const engine::Collider2D* collider);
    static ICanTakeDamage* FindReceiver(const engine::GameObject& object);
    static ICanTakeDamageBodyPart* FindBodyPartReceiver(const engine::GameObject& object);
};

/// Friend and foe by physics layer.
class CombatLayers {
public:
    static int Player();
    static int Enemy();
    static bool IsPlayer(const engine::GameObject& object) { return object.layer() == Player(); }
    static bool IsEnemy(const engine::GameObject& object) { return object.layer() == Enemy(); }
};

}  // namespace game
