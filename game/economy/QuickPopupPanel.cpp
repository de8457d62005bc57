/*
 * Shows the invitation popup over a background and holds the game in the Overlays state until it
 * closes. ShowDiscord remembers the state it found, and both buttons end in ClosePopups, which
 * puts that state back. The join click is connected only while the popup is open; the close click
 * lasts from Awake to OnDestroy.
 */
#include "game/economy/QuickPopupPanel.h"

#include "engine/GameObject.h"
#include "game/services/ScreenHelpers.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/economy/UiAnimations.h"
#include "platform/Device.h"

namespace game {

using screens::SetShown;

void QuickPopupPanel::Awake() {
    SetShown(_discordPopup, false);
    SetShown(_background, false);
    if (engine::ui::Button* close = _closeButton.get()) _close = close->onClick.Connect([this] { ClosePopups(); });
}

void QuickPopupPanel::OnDestroy() {
    _join.Disconnect();
    _close.Disconnect();
}

bool QuickPopupPanel::Showing() const { return _discordPopup && _discordPopup->activeSelf(); }

void QuickPopupPanel::ShowDiscord() {
    // A second call while open would record Overlays as the state to return to and leave the game
    // there after closing.
    if (Showing()) return;
    SetShown(_discordPopup, true);
    if (engine::GameObject* popup = _discordPopup.get()) UiAnimations::ShowPanelFromSmaller(&popup->transform(), true);
    SetShown(_background, true);
    if (GameManager* manager = GameManager::Instance.get()) {
        _stateBefore = manager->State();
        _overlaid = true;
        manager->SetState(GameState::Overlays);
    }
    if (engine::ui::Button* join = _joinButton.get()) _join = join->onClick.Connect([this] { RedirectToDiscord(); });
}

void QuickPopupPanel::RedirectToDiscord() {
    const std::string& link = GameServices::chatServerUrl();
    platform::SystemBrowser* browser = GameServices::browser();
    if (!browser) {
        engine::Debug::LogWarning("Chat server: no browser to open the invitation");
    } else if (platform::Status opened = browser->OpenUrl(link); !opened) {
        engine::Debug::LogWarning("Chat server: the invitation \"{}\" was not opened: {}", link, opened.error());
    }
    // Failures to open the link are only logged; the popup closes either way.
    ClosePopups();
}

void QuickPopupPanel::ClosePopups() {
    _join.Disconnect();
    SetShown(_discordPopup, false);
    SetShown(_background, false);
    if (!_overlaid) return;
    // Cleared before SetState, so a close triggered by that state change does not restore twice.
    _overlaid = false;
    if (GameManager* manager = GameManager::Instance.get()) manager->SetState(_stateBefore);
}

}  // namespace game
