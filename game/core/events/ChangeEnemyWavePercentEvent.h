#pragma once
// Enemies sent so far and the level's total.
#include "game/core/IEvent.h"

namespace game {

struct ChangeEnemyWavePercentEvent : IEvent {
    ChangeEnemyWavePercentEvent(int currentSpawn, int totalEnemy)
        : CurrentSpawn(currentSpawn), TotalEnemy(totalEnemy) {}

    const int CurrentSpawn;
    const int TotalEnemy;
};

}  // namespace game
