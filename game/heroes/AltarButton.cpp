/*
 * Turns a touch on the altar into an open altar screen, dropping it silently when a condition
 * fails.
 */
#include "game/heroes/AltarButton.h"

#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"

namespace game {

void AltarButton::TouchEvent() {
    const GameManager* manager = GameManager::Instance.get();
    // Passed levels 0 to 2 stop here; 3 goes on.
    if (GlobalValue::LevelPassed() <= ClosedThroughLevel || engine::ui::EventSystem::IsPointerOverUIObject() || !manager ||
        manager->State() != GameState::Village)
        return;
    if (LootboxCanvas* canvas = _lootboxCanvas.get()) canvas->OpenHeroesAltar();
}

}  // namespace game
