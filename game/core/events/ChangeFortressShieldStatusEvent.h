#pragma once
// Energy shield on (with its duration) or off.
#include "game/core/IEvent.h"

namespace game {

struct ChangeFortressShieldStatusEvent : IEvent {
    ChangeFortressShieldStatusEvent(float timeBoost, bool currentStatus)
        : TimeBoost(timeBoost), CurrentStatus(currentStatus) {}

    const float TimeBoost;
    const bool CurrentStatus;
};

}  // namespace game
