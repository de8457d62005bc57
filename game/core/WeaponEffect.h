#pragma once
// The weapon effect record an archer carries and hands to its arrows and their targets. Plain
// data: receivers read it during the hit and never change it. Arrows keep their own copy for
// the flight, so nothing points at the archer once it is gone.
#include "game/core/CombatTypes.h"

namespace game {

struct WeaponEffect {
    WEAPON_EFFECT effectType = WEAPON_EFFECT::NONE;
    /// A damage range carried for the content; no built-in receiver reads it.
    int normalDamageMin = 0;
    int normalDamageMax = 0;
    /// Chance per hit (0..1) that poison takes hold, how long it lasts and its damage per tick.
    float poisonChance = 0;
    float poisonTime = 0;
    float poisonDamagePerSec = 0;
    /// Chance per hit (0..1) that freezing takes hold, and for how long.
    float freezeChance = 0;
    float freezeTime = 0;

    bool operator==(const WeaponEffect&) const = default;
};

}  // namespace game
