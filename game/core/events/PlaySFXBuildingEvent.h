#pragma once
// Play the sound of a building.
#include <string>
#include <utility>

#include "game/core/IEvent.h"

namespace game {

struct PlaySFXBuildingEvent : IEvent {
    explicit PlaySFXBuildingEvent(std::string nameUpgradebleBuilding)
        : NameUpgradebleBuilding(std::move(nameUpgradebleBuilding)) {}

    const std::string NameUpgradebleBuilding;
};

}  // namespace game
