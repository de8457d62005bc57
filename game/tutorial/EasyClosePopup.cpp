/*
 * Sets the Overlays state when the panel is enabled and gives the earlier state back when it is
 * disabled. The _showClose handle links the two ends: enabling starts the wait for the close
 * button, and disabling cancels it.
 */
#include "game/tutorial/EasyClosePopup.h"

#include "engine/GameObject.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

void ShowButton(engine::ui::Button* button, bool show) {
    if (button) button->gameObject().SetActive(show);
}

}  // namespace

void EasyClosePopup::OnEnable() {
    if (GameManager* manager = GameManager::Instance.get()) manager->SetState(GameState::Overlays);
    ShowButton(CloseButton(), false);
    _showClose = StartCoroutine(ShowCloseButtonLater());
}

void EasyClosePopup::OnDisable() {
    StopCoroutine(_showClose);
    _showClose = {};
    GameManager* manager = GameManager::Instance.get();
    // Only a state this pop-up set is given back: another screen may have moved on meanwhile.
    if (manager && manager->State() == GameState::Overlays) {
        manager->SetState(manager->LastState());
        manager->CallGameStateEvent();
    }
}

void EasyClosePopup::OnDestroy() {
    if (engine::ui::Button* button = FunctionButton()) button->onClick.Clear();
    if (engine::ui::Button* button = CloseButton()) button->onClick.Clear();
}

engine::Routine EasyClosePopup::ShowCloseButtonLater() {
    co_await engine::WaitForSeconds(_delaySeconds);
    // The routine drops its own handle once the wait is over, so a later OnDisable has no finished
    // routine to stop.
    _showClose = {};
    ShowButton(CloseButton(), true);
}

}  // namespace game
