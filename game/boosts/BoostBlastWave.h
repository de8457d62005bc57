#pragma once
// The blast wave: a blast (BoostBlast) at each point of the spawn line, turned a quarter about z,
// sweeping along the field. Each blast hurts an enemy by base damage x level played x multiplier
// (the defaults: 10 per level).
#include <vector>

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "game/boosts/BoostPlayer.h"

namespace game {

class BoostBlastWave : public BoostPlayer {
public:
    /// Seconds the wave counts as working (its blasts run on by themselves).
    static constexpr float WorkingTime = 1;

    engine::PrefabRef _blastObj;
    std::vector<engine::Vector3> _spawnLinePoints;
    /// Damage per contact of every blast, fixed when the boost wakes.
    float blastDamage = 0;

    /// Base damage x level x multiplier.
    static float DamageAtLevel(float baseDamage, int level, float multiplier);

    void Awake() override;
    BoostType Type() const override { return BoostType::BlastWave; }
    void ApplyingBoostEffect() override;
};

}  // namespace game
