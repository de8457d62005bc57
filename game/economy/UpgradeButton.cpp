/*
 * Turns a touch on a building into an upgrade request on the event bus. With no game manager,
 * outside the village, or with the pointer over UI, the touch is dropped silently.
 */
#include "game/economy/UpgradeButton.h"

#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/events/UpgradeVillageBuildingEvent.h"

namespace game {

void UpgradeButton::TouchEvent() {
    const GameManager* manager = GameManager::Instance.get();
    if (!manager || manager->State() != GameState::Village || engine::ui::EventSystem::IsPointerOverUIObject()) return;
    engine::Debug::Log("Touch event for " + building);
    EventBus::RaiseEvent(UpgradeVillageBuildingEvent(building));
}

}  // namespace game
