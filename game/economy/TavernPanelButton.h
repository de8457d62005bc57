#pragma once
// A tab of the tavern: shows its active or inactive look and reports its index when pressed.
// It is built showing its inactive look; the tavern highlights one tab when it opens.
#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

namespace game {

enum class TavernPanelType : int { None = 0, Packs = 1, Coins = 2, Gems = 3, Chests = 4 };

class TavernPanelButton : public engine::Component {
public:
    TavernPanelType PanelType = TavernPanelType::None;
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<engine::GameObject> ActiveView, InactiveView;
    int Index = 0;
    engine::Signal<int> OnButtonClick;

    void SetChosen(bool chosen);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Connection _click;
};

}  // namespace game
