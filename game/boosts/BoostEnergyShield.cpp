/*
 * Reads the shield's price and duration once on waking, and on use only raises an event carrying
 * that duration, keeping no timer of its own.
 */
#include "game/boosts/BoostEnergyShield.h"

#include "game/core/Constants.h"
#include "game/core/EventBus.h"
#include "game/core/events/ChangeFortressShieldStatusEvent.h"

namespace game {

void BoostEnergyShield::Awake() {
    SetParameters(RemoteInt("boosts_shield_price", Constants::Boosts_shield_price),
                  static_cast<float>(RemoteInt("boosts_shield_time", static_cast<int>(Constants::Boosts_shield_time))));
}

void BoostEnergyShield::ApplyingBoostEffect() {
    EventBus::RaiseEvent(ChangeFortressShieldStatusEvent(totalWorkingTime, true));
}

}  // namespace game
