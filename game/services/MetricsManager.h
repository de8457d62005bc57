#pragma once
// The game's façade over the second analytics service alone: an event name, with or without
// parameters (numbers stay numbers). The analytics manager reports the funnel to both services;
// this is for what only the second one takes.
#include <string_view>

#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"
#include "platform/Analytics.h"

namespace game {

class MetricsManager : public ServiceFacade<MetricsManager, platform::MetricsService, &GameServices::metrics> {
public:
    void TrackEvent(std::string_view name) { TrackEvent(name, nlohmann::json::object()); }
    void TrackEvent(std::string_view name, const nlohmann::json& parameters) {
        if (service()) service()->ReportEvent(name, parameters);
    }
};

}  // namespace game
