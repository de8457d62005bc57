#pragma once
// The analytics manager as the battle flow, the result screens and the tutorial call it: it
// exists or not, is ready or not, and takes named events. The events' delivery to the two
// analytics services comes with the full manager; until then they are only counted here, so a
// caller's report can be checked.
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameServices.h"
#include "game/services/ServiceFacade.h"

namespace platform {
class AnalyticsService;
}

namespace game {

class AnalyticsManager : public ServiceFacade<AnalyticsManager, platform::AnalyticsService, &GameServices::analytics> {
public:
    bool IsReady() const { return _ready; }
    void SetReady(bool ready) { _ready = ready; }

    void SendGameSceneLoadedEvent(std::string_view name);
    void SendMonetizationEvent(std::string_view name);
    void SendTutorialEvent(std::string_view name);
    // The start-up and connectivity reports, recorded under their analytics event names.
    void SendRemoteConfigLongWaitEvent();
    void SendRemoteConfigSuccessfulLoadEvent();
    void SendConnectionTrueEvent();
    void SendConnectionFalseEvent();

    /// Every event taken, as "kind:name", oldest first.
    const std::vector<std::string>& sentEvents() const { return _sent; }

private:
    bool _ready = false;
    std::vector<std::string> _sent;
};

}  // namespace game
