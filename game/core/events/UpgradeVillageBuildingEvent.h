/*
 * Identifies the building by a name string that the event owns and that cannot change after
 * construction.
 */
#pragma once
// Upgrade a building.
#include <string>
#include <utility>

#include "game/core/IEvent.h"

namespace game {

struct UpgradeVillageBuildingEvent : IEvent {
    explicit UpgradeVillageBuildingEvent(std::string nameUpgradebleBuilding)
        : NameUpgradebleBuilding(std::move(nameUpgradebleBuilding)) {}

    const std::string NameUpgradebleBuilding;
};

}  // namespace game
