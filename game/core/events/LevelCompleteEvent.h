#pragma once
// The battle was won; raised right after NewGameStateEvent(Success).
#include "game/core/IEvent.h"

namespace game {

struct LevelCompleteEvent : IEvent {
};

}  // namespace game
