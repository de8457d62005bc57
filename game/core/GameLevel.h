#pragma once
// One level: a start delay and its waves in the order they are played. Levels are shared,
// read-only records once they are in the catalogue.
#include <utility>
#include <vector>

#include "game/core/GameLevelWave.h"

namespace game {

struct GameLevel {
    GameLevel() = default;
    GameLevel(float startWait, std::vector<GameLevelWave> waves) : Waves(std::move(waves)), StartWait(startWait) {}

    std::vector<GameLevelWave> Waves;
    /// Seconds of game time from the start of the battle to the first wave's own Wait.
    float StartWait = 0;

    bool operator==(const GameLevel&) const = default;
};

}  // namespace game
