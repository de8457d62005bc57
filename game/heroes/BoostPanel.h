#pragma once
// The hero-call panel in battle: the hero buttons, the gem counter, a call button and a close
// button. While it is open the battle stands still (time scale 0); closing it gives back the
// time scale it found, so a battle played at double speed goes on at double speed. The call
// button waits for a chosen hero and is dimmed while its price is more than the gems.
#include <memory>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ChooseHeroEvent.h"
#include "game/heroes/HeroesController.h"

namespace game {

class BoostPanel : public engine::Component, public IEventSubscriber<ChooseHeroEvent> {
public:
    engine::Ref<engine::ui::Button> _closePanelButton;
    engine::Ref<engine::Transform> _spawnPanel;
    engine::Ref<engine::ui::Text> _gemsText;
    engine::Ref<engine::ui::Button> _callButton;

    void AssignHeroController(std::shared_ptr<HeroesController> controller);
    HeroesController* heroesController() const { return _heroesController.get(); }
    void ClosePanel();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(ChooseHeroEvent e) override;

    /// Whether the call button shows the dimmed look (the gems fall short of the chosen price).
    bool CallButtonDimmed() const { return _callDimmed; }

private:
    void RefreshCallButton(const HeroButton* chosen);

    std::shared_ptr<HeroesController> _heroesController;
    engine::Connection _close, _call, _controllerClose;
    bool _subscribed = false;
    bool _timeHeld = false;
    bool _callDimmed = false;
    float _foundTimeScale = 1;
};

}  // namespace game
