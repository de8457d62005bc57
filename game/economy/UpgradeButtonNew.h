#pragma once
// An on-screen upgrade button of a village building: Upgrade() asks for the building's upgrade
// (UpgradeVillageBuildingEvent) without conditions; the panel that owns it names the building.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace game {

class UpgradeButtonNew : public engine::Component {
public:
    std::string building;
    engine::Ref<engine::ui::Text> text;

    void InitName(std::string_view name) { building = name; }
    void Upgrade();
};

}  // namespace game
