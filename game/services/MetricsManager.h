#pragma once
// The game's façade over the second analytics service (events with numeric parameters). Created by
// the loading scene; the events it reports come with the analytics of the whole game.
#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"

namespace platform {
class MetricsService;
}

namespace game {

class MetricsManager : public ServiceFacade<MetricsManager, platform::MetricsService, &GameServices::metrics> {};

}  // namespace game
