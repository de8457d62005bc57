#pragma once
// Coins changed; receivers read the coins again. GlobalValue::SetSavedCoins passes the new total, other raisers 0.
#include "game/core/IEvent.h"

namespace game {

struct CoinsPlayerChangedEvent : IEvent {
    explicit CoinsPlayerChangedEvent(int valueAddCoin)
        : ValueAddCoin(valueAddCoin) {}

    const int ValueAddCoin;
};

}  // namespace game
