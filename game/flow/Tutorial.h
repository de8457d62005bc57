#pragma once
// The fire hint: a battle overlay that asks the player to shoot. It stays clear for `delayShow`
// seconds of game time and then shows fully, unless an arrow has flown by then; the first arrow
// in flight (looked for every 0.1 s) hides it for the rest of the battle.
//
// It restarts whenever its holder is shown (the battle HUD, once per battle), not once per
// scene: the main scene starts on the pre-battle screens, where a hint to shoot means nothing.
// Archers shoot by themselves here, so the hint tells a new player what to wait for; it shows
// only in the first battles (up to `lastLevel`), where the player is still learning that.
// The overlay is a child of the holder, so hiding it leaves this component running.
#include "engine/Component.h"
#include "engine/ui/Canvas.h"

namespace game {

class Tutorial : public engine::Component {
public:
    static constexpr float ArrowCheckInterval = 0.1f;

    float delayShow = 3;
    /// The last level whose battles show the hint.
    int lastLevel = 3;
    /// The overlay's canvas group (its opacity); its object is hidden once an arrow flies.
    engine::Ref<engine::ui::CanvasGroup> canvasG;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Restart();
    static bool ArrowInFlight();
    void Hide();

    float _elapsed = 0;
    float _nextCheck = 0;
    bool _looking = false;
};

}  // namespace game
