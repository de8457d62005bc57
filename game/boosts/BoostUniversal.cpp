#include "game/boosts/BoostUniversal.h"

#include "game/core/Constants.h"
#include "game/core/EventBus.h"
#include "game/core/events/ChangeBoostUniversalStatusEvent.h"

namespace game {

void BoostUniversal::Awake() {
    SetParameters(RemoteInt("boosts_boost_price", Constants::Boosts_boost_price),
                  static_cast<float>(RemoteInt("boosts_boost_time", static_cast<int>(Constants::Boosts_boost_time))));
}

void BoostUniversal::ApplyingBoostEffect() {
    EventBus::RaiseEvent(ChangeBoostUniversalStatusEvent(valueBoostDamage, valueBoostAttackSpeed, valueBoostmoveSpeed,
                                                         totalWorkingTime, true));
}

}  // namespace game
