#pragma once
// The daily reward of day NumDay was taken.
#include "game/core/IEvent.h"

namespace game {

struct GetDailyRewardEvent : IEvent {
    explicit GetDailyRewardEvent(int numDay)
        : NumDay(numDay) {}

    int NumDay;
};

}  // namespace game
