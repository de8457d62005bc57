/*
 * Raises OpenUpgradePanelEvent for the named building once a shared set of tests passes; the two
 * public touch handlers differ only in whether the pointer test applies.
 */
#include "game/economy/OpenBuildingUpgradePanelButton.h"

#include "engine/ui/EventSystem.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/events/OpenUpgradePanelEvent.h"

namespace game {

void OpenBuildingUpgradePanelButton::TouchEvent() { Open(true); }

void OpenBuildingUpgradePanelButton::TouchEventUI() { Open(false); }

void OpenBuildingUpgradePanelButton::Open(bool checkPointerOverUI) {
    const GameManager* manager = GameManager::Instance.get();
    // A missing manager counts as not being in the village, so the touch is dropped silently.
    if (GlobalValue::LevelPassed() < 0 || !manager || manager->State() != GameState::Village) return;
    if (checkPointerOverUI && engine::ui::EventSystem::IsPointerOverUIObject()) return;
    EventBus::RaiseEvent(OpenUpgradePanelEvent(_nameBuilding));
}

}  // namespace game
