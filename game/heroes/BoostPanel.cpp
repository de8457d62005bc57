/*
 * Stops game time while the panel is enabled and links the hero buttons to the heroes controller.
 * A ChooseHeroEvent hands the chosen hero to the controller and refreshes the call button, whose
 * press then makes the controller call that hero. The close button and the controller's
 * OnClosePanel both end in ClosePanel.
 */
#include "game/heroes/BoostPanel.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/EventBus.h"
#include "game/economy/ResourcesHandler.h"

namespace game {

void BoostPanel::OnEnable() {
    // Noted once per opening: a second OnEnable without an OnDisable between them would store the
    // 0 set below, and closing would leave the battle frozen.
    if (!_timeHeld) _foundTimeScale = engine::Time::timeScale();
    _timeHeld = true;
    engine::Time::SetTimeScale(0);
    ResourcesHandler::UpdateGems(_gemsText.get());
    RefreshCallButton(nullptr);
}

void BoostPanel::OnDisable() {
    if (!_timeHeld) return;
    _timeHeld = false;
    engine::Time::SetTimeScale(_foundTimeScale);
}

void BoostPanel::Start() {
    if (_closePanelButton) _close = _closePanelButton->onClick.Connect([this] { ClosePanel(); });
    if (_callButton)
        _call = _callButton->onClick.Connect([this] {
            if (_heroesController) _heroesController->CallHero();
        });
    if (!_subscribed) EventBus::RegisterTo<ChooseHeroEvent>(this);
    _subscribed = true;
}

void BoostPanel::AssignHeroController(std::shared_ptr<HeroesController> controller) {
    _heroesController = std::move(controller);
    if (!_heroesController) return;
    _heroesController->SpawnButtons(_spawnPanel.get(), false);
    _controllerClose = _heroesController->OnClosePanel.Connect([this] { ClosePanel(); });
}

void BoostPanel::OnEvent(ChooseHeroEvent e) {
    if (!_heroesController) return;
    _heroesController->SetUpCurrentHero(e.Hero);
    RefreshCallButton(e.Hero);
}

// Null means that no hero is chosen: the button cannot be pressed and is not dimmed. A price equal
// to the gems is not dimmed either.
void BoostPanel::RefreshCallButton(const HeroButton* chosen) {
    engine::ui::Button* call = _callButton.get();
    if (!call) return;
    call->SetInteractable(chosen != nullptr);
    // Dimmed but pressable while the gems fall short: the press answers with the not-enough
    // pop-up.
    _callDimmed = chosen && chosen->HeroPrice() > ResourcesHandler::Get(ResourcesType::Gem);
    call->colors.normalColor = _callDimmed ? call->colors.disabledColor : engine::Color::white();
}

void BoostPanel::ClosePanel() { gameObject().SetActive(false); }

void BoostPanel::OnDestroy() {
    // These handlers capture this, so they are cut before the panel goes.
    _close.Disconnect();
    _call.Disconnect();
    _controllerClose.Disconnect();
    if (_subscribed) EventBus::UnregisterFrom<ChooseHeroEvent>(this);
    _subscribed = false;
}

}  // namespace game
