#pragma once
// Pays coins when its unit dies: a whole number from coinGiveMin up to coinGiveMax - 1, added to
// the player's coins and the battle's tally and shown as a gold number over the unit. The wave
// spawner writes both bounds for every enemy it sends.
#include "engine/Component.h"

namespace game {

class GiveCoinWhenDie : public engine::Component {
public:
    int coinGiveMin = 5;
    /// Exclusive, unless it equals coinGiveMin.
    int coinGiveMax = 10;

    /// Returns the coins paid.
    int GiveCoin();

    /// Lets dying units pay: their GiveCoinWhenDie and DropChestWhenDie, when they have them.
    /// Installed by the first reward component that wakes up.
    static void InstallDeathRewards();

    void Awake() override { InstallDeathRewards(); }
};

}  // namespace game
