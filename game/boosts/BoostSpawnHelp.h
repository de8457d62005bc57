#pragma once
// The knight-help boost: sends countSpawn extra knights, taking the knights' spawn points in
// turn (0, 1, 2, ... and round again). The spawn points belong to the combat layer, beside this
// one, so the scene builder hands each point over as a call that sends one free knight from it
// (KnightSpawnPoint::FreeSpawnKnight).
#include <functional>
#include <vector>

#include "game/boosts/BoostPlayer.h"

namespace game {

class BoostSpawnHelp : public BoostPlayer {
public:
    /// One call per knight spawn point, in the knights' manager's order.
    std::vector<std::function<void()>> _spawnPoints;
    /// Knights per use (set from the knight amount when the boost wakes).
    int countSpawn = 0;

    void Awake() override;
    BoostType Type() const override { return BoostType::SpawnHelp; }
    void ApplyingBoostEffect() override;
};

}  // namespace game
