#pragma once
// Gems changed; receivers read the gems again (most raisers pass 0).
#include "game/core/IEvent.h"

namespace game {

struct GemsNumberChangedEvent : IEvent {
    explicit GemsNumberChangedEvent(int currentNumber)
        : CurrentNumber(currentNumber) {}

    int CurrentNumber;
};

}  // namespace game
