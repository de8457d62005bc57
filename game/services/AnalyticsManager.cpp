#include "game/services/AnalyticsManager.h"

#include <string>

namespace game {

void AnalyticsManager::SendGameSceneLoadedEvent(std::string_view name) { _sent.push_back("scene:" + std::string(name)); }

void AnalyticsManager::SendMonetizationEvent(std::string_view name) {
    _sent.push_back("monetization:" + std::string(name));
}

void AnalyticsManager::SendTutorialEvent(std::string_view name) { _sent.push_back("tutorial:" + std::string(name)); }

void AnalyticsManager::ApplyDailyRewardEvent(int day) { _sent.push_back("event:Daily_Day_" + std::to_string(day)); }

void AnalyticsManager::EnterGameWithNoticationEvent(std::string_view data) {
    _sent.push_back("event:EnterGameWithNotication_" + std::string(data));
}

}  // namespace game
