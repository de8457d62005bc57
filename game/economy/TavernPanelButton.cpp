/*
 * Connects the tab's button on waking; a click plays the release animation and then hands Index to
 * the listeners of OnButtonClick. The look does not change by itself: whoever listens must call
 * SetChosen.
 */
#include "game/economy/TavernPanelButton.h"

#include "engine/GameObject.h"
#include "game/economy/UiAnimations.h"

namespace game {

void TavernPanelButton::SetChosen(bool chosen) {
    if (engine::GameObject* active = ActiveView.get()) active->SetActive(chosen);
    if (engine::GameObject* inactive = InactiveView.get()) inactive->SetActive(!chosen);
}

void TavernPanelButton::Awake() {
    if (engine::ui::Button* button = Button.get())
        _click = button->onClick.Connect([this] {
            UiAnimations::AnimateRelease(&transform());
            OnButtonClick.Invoke(Index);
        });
}

void TavernPanelButton::OnDestroy() { _click.Disconnect(); }

}  // namespace game
