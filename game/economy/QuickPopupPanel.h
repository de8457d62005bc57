#pragma once
// The shop's quick popups: the chat-server invitation. Joining opens the invitation link (a
// setting) in the platform's browser, which takes only http and https links.
#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameState.h"

namespace game {

class QuickPopupPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> _background, _discordPopup;
    engine::Ref<engine::ui::Button> _joinButton, _closeButton;

    void ShowDiscord();
    void RedirectToDiscord();
    void ClosePopups();
    bool Showing() const;

    void Awake() override;
    void OnDestroy() override;

private:
    GameState _stateBefore = GameState::Menu;
    bool _overlaid = false;
    engine::Connection _join, _close;
};

}  // namespace game
