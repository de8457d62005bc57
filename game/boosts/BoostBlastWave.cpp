/*
 * Fixes the price and the damage per hit when it wakes, then on each use creates one blast per
 * spawn point. The copies are not tracked afterwards.
 */
#include "game/boosts/BoostBlastWave.h"

#include "engine/GameObject.h"
#include "game/boosts/BoostBlast.h"
#include "game/core/Constants.h"
#include "game/core/GlobalValue.h"

namespace game {

// At the default 10 per level, level 3 gives 30.
float BoostBlastWave::DamageAtLevel(float baseDamage, int level, float multiplier) {
    return baseDamage * static_cast<float>(level) * multiplier;
}

void BoostBlastWave::Awake() {
    SetParameters(RemoteInt("boosts_explosion_price", Constants::Boosts_explosion_price), WorkingTime);
    // The base is read as a whole number, so a fraction in the default is dropped; the multiplier
    // keeps its fraction.
    const float base = static_cast<float>(
        RemoteInt("boosts_explosion_damage", static_cast<int>(Constants::Boosts_explosion_damage)));
    const float multiplier = RemoteFloat("boosts_explosion_multiplier", Constants::Boosts_explosion_multi);
    blastDamage = DamageAtLevel(base, GlobalValue::levelPlaying(), multiplier);
}

void BoostBlastWave::ApplyingBoostEffect() {
    if (!_blastObj) return;
    const engine::Quaternion turned = engine::Quaternion::Euler(0, 0, 90);
    for (const engine::Vector3& point : _spawnLinePoints) {
        engine::GameObject* copy = engine::Instantiate(_blastObj, point, turned);
        // Damage is 0 in a blast's own defaults, so the wave's figure is written into each copy.
        if (auto* blast = copy->GetComponent<BoostBlast>()) blast->Damage = blastDamage;
    }
}

}  // namespace game
