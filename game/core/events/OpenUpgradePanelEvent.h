#pragma once
// Open the upgrade panel of a building.
#include <string>
#include <utility>

#include "game/core/IEvent.h"

namespace game {

struct OpenUpgradePanelEvent : IEvent {
    explicit OpenUpgradePanelEvent(std::string nameUpgradebleBuilding)
        : NameUpgradebleBuilding(std::move(nameUpgradebleBuilding)) {}

    const std::string NameUpgradebleBuilding;
};

}  // namespace game
