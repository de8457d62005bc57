#pragma once
// The whole level file: levels by key. The key "k" (decimal, from "0" without gaps) holds level
// k + 1; the rest of the game numbers levels from 1.
#include <map>
#include <string>

#include "game/core/GameLevel.h"

namespace game {

struct LevelData {
    std::map<std::string, GameLevel> GameLevels;
};

}  // namespace game
