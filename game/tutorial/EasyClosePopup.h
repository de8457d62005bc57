#pragma once
// A pop-up panel's behaviour while it shows: the game state is Overlays (the tutorial's steps
// stand aside), the close button appears only after a short wait in game time, and on
// closing the game state goes back to the one before and is announced again, so that the
// tutorial checks its steps anew.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"

namespace game {

class EasyClosePopup : public engine::Component {
public:
    float _delaySeconds = 1.0f;
    engine::Ref<engine::ui::Button> _functionButton, _closeButton;

    /// The panel's own action and its close button, for the panel's owner to listen to.
    engine::ui::Button* FunctionButton() const { return _functionButton.get(); }
    engine::ui::Button* CloseButton() const { return _closeButton.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowCloseButtonLater();
    engine::Coroutine _showClose;
};

}  // namespace game
