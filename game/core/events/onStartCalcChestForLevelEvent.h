#pragma once
// The battle's waves are about to start; carries the level record.
#include <utility>

#include "game/core/GameLevel.h"
#include "game/core/IEvent.h"

namespace game {

struct onStartCalcChestForLevelEvent : IEvent {
    explicit onStartCalcChestForLevelEvent(game::GameLevel gameLevel)
        : GameLevel(std::move(gameLevel)) {}

    game::GameLevel GameLevel;
};

}  // namespace game
