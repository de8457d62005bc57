#include "game/boosts/UIBoostEffectTimer.h"

#include <fmt/format.h>

#include "game/core/EventBus.h"

namespace game {

std::string UIBoostEffectTimer::SecondsText(float seconds) { return fmt::format("{:.0f} SEC", seconds); }

void UIBoostEffectTimer::OnEnable() {
    if (_subscribed) return;
    EventBus::RegisterTo<ChangeBoostUniversalStatusEvent>(this);
    _subscribed = true;
}

void UIBoostEffectTimer::OnDisable() {
    if (!_subscribed) return;
    EventBus::UnregisterFrom<ChangeBoostUniversalStatusEvent>(this);
    _subscribed = false;
}

void UIBoostEffectTimer::OnDestroy() { OnDisable(); }

void UIBoostEffectTimer::OnEvent(ChangeBoostUniversalStatusEvent e) {
    // The end of a boost (TimeBoost 0) comes here too and hides the group at once.
    if (engine::GameObject* group = UI.get()) group->SetActive(true);
    StartEffect(e.TimeBoost);
}

void UIBoostEffectTimer::StartEffect(float duration) { StartCoroutine(Countdown(duration)); }

void UIBoostEffectTimer::StopEffect() {
    if (engine::GameObject* group = UI.get()) group->SetActive(false);
}

engine::Routine UIBoostEffectTimer::Countdown(float duration) {
    for (float t = duration; t > 0; t -= 1) {
        if (engine::ui::Text* text = timer.get()) text->SetText(SecondsText(t));
        co_await engine::WaitForSeconds(1);
    }
    StopEffect();
}

}  // namespace game
