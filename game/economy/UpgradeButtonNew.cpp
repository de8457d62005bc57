/*
 * Raises the upgrade event for whatever name `building` holds at that moment.
 */
#include "game/economy/UpgradeButtonNew.h"

#include "game/core/EventBus.h"
#include "game/core/events/UpgradeVillageBuildingEvent.h"

namespace game {

void UpgradeButtonNew::Upgrade() { EventBus::RaiseEvent(UpgradeVillageBuildingEvent(building)); }

}  // namespace game
