#pragma once
// The game state has just been set by creation, start, victory or defeat (other changes do not raise it).
#include "game/core/GameState.h"
#include "game/core/IEvent.h"

namespace game {

struct NewGameStateEvent : IEvent {
    explicit NewGameStateEvent(GameState state)
        : State(state) {}

    const GameState State;
};

}  // namespace game
