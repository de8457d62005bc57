#include "game/services/AnalyticsManager.h"


namespace game {

void AnalyticsManager::SendGameSceneLoadedEvent(std::string_view name) { _sent.push_back("scene:" + std::string(name)); }

void AnalyticsManager::SendMonetizationEvent(std::string_view name) {
    _sent.push_back("monetization:" + std::string(name));
}

void AnalyticsManager::SendTutorialEvent(std::string_view name) { _sent.push_back("tutorial:" + std::string(name)); }

void AnalyticsManager::SendRemoteConfigLongWaitEvent() { _sent.emplace_back("app:GameLoaded_Without_Remote_Parameters"); }

void AnalyticsManager::SendRemoteConfigSuccessfulLoadEvent() { _sent.emplace_back("app:GameLoaded_WithRemote"); }

void AnalyticsManager::SendConnectionTrueEvent() { _sent.emplace_back("app:Current Internet good"); }

void AnalyticsManager::SendConnectionFalseEvent() { _sent.emplace_back("app:Current Internet Lost"); }

}  // namespace game
