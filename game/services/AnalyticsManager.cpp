#include "game/services/AnalyticsManager.h"

#include "engine/GameObject.h"

namespace game {

void AnalyticsManager::Awake() { engine::ClaimInstance(Instance, this, true); }

void AnalyticsManager::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}

void AnalyticsManager::SendGameSceneLoadedEvent(std::string_view name) { _sent.push_back("scene:" + std::string(name)); }

void AnalyticsManager::SendMonetizationEvent(std::string_view name) {
    _sent.push_back("monetization:" + std::string(name));
}

void AnalyticsManager::SendTutorialEvent(std::string_view name) { _sent.push_back("tutorial:" + std::string(name)); }

}  // namespace game
