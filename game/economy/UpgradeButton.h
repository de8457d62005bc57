#pragma once
// A village building's touch point: in the village, a touch on it (not through a UI element)
// asks for the building's upgrade with UpgradeVillageBuildingEvent.
#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"
#include "game/core/IGetTouchEvent.h"

namespace game {

class UpgradeButton : public engine::Component, public IGetTouchEvent {
public:
    std::string building;
    engine::Ref<engine::ui::Text> text;

    void TouchEvent() override;
};

}  // namespace game
