#include "game/services/AnalyticsManager.h"


namespace game {

void AnalyticsManager::SendGameSceneLoadedEvent(std::string_view name) { _sent.push_back("scene:" + std::string(name)); }

void AnalyticsManager::SendMonetizationEvent(std::string_view name) {
    _sent.push_back("monetization:" + std::string(name));
}

void AnalyticsManager::SendTutorialEvent(std::string_view name) { _sent.push_back("tutorial:" + std::string(name)); }

}  // namespace game
