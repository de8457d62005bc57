#pragma once
// The village screen's tutorial hooks: the tavern button hides on level 1 and reports the
// task-tracker tutorial event once per showing after the first passed level; after level 7 a
// banner button points to level 20.
#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"

namespace game {

class VillageUIView : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _reachLvl20BannerButton, _tavernButton, _startBattlePanelButton;
    bool _tavernStepClosed = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    void TavernTapped();
    void BannerTapped();
    engine::Connection _tavernClick, _bannerClick;
};

}  // namespace game
