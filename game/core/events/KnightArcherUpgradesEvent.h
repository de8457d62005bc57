#pragma once
// An archer or knight level changed; upgrade points refresh their prices.
#include "game/core/IEvent.h"

namespace game {

struct KnightArcherUpgradesEvent : IEvent {
    explicit KnightArcherUpgradesEvent(bool showPrice)
        : ShowPrice(showPrice) {}

    const bool ShowPrice;
};

}  // namespace game
