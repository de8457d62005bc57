#pragma once
// The level strip panel of the pre-battle screen: five cells (LevelImage) for the current block
// of five levels. Shown, it puts the game in the Menu state; its close button (when it has one)
// hides it and goes back to the Village state.
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelImage.h"

namespace game {

class StartBattleSubpanel : public engine::Component {
public:
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Ref<engine::ui::Text> _numberOfLivesText;
    std::vector<engine::Ref<LevelImage>> _levelImages;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    /// Sets cell i up with the level FirstLevel(LevelPassed, the catalogue's size) + i.
    void SetUpCells();

private:
    engine::Connection _close;
};

/// Logs "<name>: _livesText is null" when a strip panel has no lives text.
void CheckLivesText(const engine::Component& panel, const engine::Ref<engine::ui::Text>& lives);

}  // namespace game
