/*
 * Compares the player's gems with the building's price at start and on every gem change, then sets
 * the icon and raises the village event with the same result.
 */
#include "game/economy/BuildingSpendGems.h"

#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/events/NewAttantionVillageEvent.h"

namespace game {

void BuildingSpendGems::Awake() { EventBus::RegisterTo<GemsNumberChangedEvent>(this); }

void BuildingSpendGems::Start() { Check(); }

void BuildingSpendGems::OnDestroy() { EventBus::UnregisterFrom<GemsNumberChangedEvent>(this); }

void BuildingSpendGems::OnEvent(GemsNumberChangedEvent) { Check(); }

void BuildingSpendGems::Check() {
    const SaveData& record = GlobalValue::Record();
    // Below the first level neither the icon nor the village is touched.
    if (record.MaxLevelReached < kFirstLevel) return;
    // Gems equal to the price are enough.
    const bool show = record.Gems >= priceForSwithOnAttention;
    if (engine::GameObject* icon = attentionIcon.get()) icon->SetActive(show);
    EventBus::RaiseEvent(NewAttantionVillageEvent(nameBuilding, show));
}

}  // namespace game
