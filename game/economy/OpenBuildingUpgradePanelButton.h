#pragma once
// A village building's touch point that opens the building's upgrade panel
// (OpenUpgradePanelEvent) in the village; TouchEventUI does the same for an on-screen button.
#include <string>

#include "engine/Component.h"
#include "engine/ui/Text.h"
#include "game/core/IGetTouchEvent.h"

namespace game {

class OpenBuildingUpgradePanelButton : public engine::Component, public IGetTouchEvent {
public:
    std::string _nameBuilding;
    engine::Ref<engine::ui::Text> text;

    /// Only with a passed level of 0 or more, in the village, and not through a UI element.
    void TouchEvent() override;
    /// The same without the UI-pointer test.
    void TouchEventUI();

private:
    void Open(bool checkPointerOverUI);
};

}  // namespace game
