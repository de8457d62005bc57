#pragma once
// UIBoostEffectTimer: the battle HUD's "10 SEC" group that shows how long the universal boost
// still works. Every ChangeBoostUniversalStatusEvent shows the group and starts a countdown of
// its TimeBoost in whole seconds of game time; the end of a countdown hides the group. Countdowns
// are not cancelled: a second boost runs a second one and the first to end hides the group.
// It listens while enabled, so a HUD hidden and shown again still hears the next boost.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ChangeBoostUniversalStatusEvent.h"

namespace game {

class UIBoostEffectTimer : public engine::Component, public IEventSubscriber<ChangeBoostUniversalStatusEvent> {
public:
    engine::Ref<engine::GameObject> UI;
    engine::Ref<engine::ui::Image> mainImage;
    engine::Ref<engine::ui::Text> mainText;
    engine::Ref<engine::ui::Image> timerImage;
    engine::Ref<engine::ui::Text> timer;

    /// "7 SEC": the seconds left with no decimals.
    static std::string SecondsText(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Starts a countdown without showing the group.
    void StartEffect(float duration);
    void StopEffect();

    void OnEvent(ChangeBoostUniversalStatusEvent e) override;

private:
    engine::Routine Countdown(float duration);
    bool _subscribed = false;
};

}  // namespace game
