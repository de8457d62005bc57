#pragma once
// The game's façade over the network reachability: whether the device is connected. Created by the
// loading scene; the polling and the connection-lost screen come with the connectivity of the
// game.
#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"

namespace platform {
class NetworkReachability;
}

namespace game {

class InternetCheck : public ServiceFacade<InternetCheck, platform::NetworkReachability, &GameServices::network> {};

}  // namespace game
