#pragma once
// The "not enough" pop-up of the main scene: a small panel over everything on the screens'
// canvas with the missing currency's picture (coins or gems) and a close button. Prices that
// cannot be paid (the fortress, the boosts, the heroes) show it through NotEnoughCoins.
#include "engine/Transform.h"

namespace game {
class NotEnoughCoins;
}

namespace content {

/// Builds the pop-up on `canvas` (hidden); call it after the screens it must cover.
game::NotEnoughCoins* BuildNotEnoughPopup(engine::Transform* canvas);

}  // namespace content
