/*
 * Runs a one-time hint from a clock of game time that Restart sets to zero and Update advances
 * until an arrow is found or the level is too high.
 */
#include "game/flow/Tutorial.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "game/combat/projectiles/ArrowProjectile.h"
#include "game/core/GlobalValue.h"

namespace game {

void Tutorial::OnEnable() { Restart(); }

// Also when it starts: a holder built active wakes before the overlay is handed to it.
void Tutorial::Start() { Restart(); }

void Tutorial::Restart() {
    if (GlobalValue::levelPlaying() > lastLevel) {
        Hide();
        return;
    }
    _elapsed = 0;
    _nextCheck = ArrowCheckInterval;
    _looking = true;
    if (engine::ui::CanvasGroup* group = canvasG.get()) {
        // Active but fully transparent: Update later needs to change only the opacity.
        group->SetAlpha(0);
        group->gameObject().SetActive(true);
    }
}

bool Tutorial::ArrowInFlight() { return engine::FindObjectOfType<ArrowProjectile>() != nullptr; }

void Tutorial::Hide() {
    _looking = false;
    if (engine::ui::CanvasGroup* group = canvasG.get()) group->gameObject().SetActive(false);
}

void Tutorial::Update() {
    if (!_looking) return;
    const float before = _elapsed;
    _elapsed += engine::Time::deltaTime();
    if (_elapsed >= _nextCheck) {
        _nextCheck = _elapsed + ArrowCheckInterval;
        // Checked before the hint is shown, so an arrow found in the very frame the delay ends
        // still prevents it.
        if (ArrowInFlight()) Hide();
    }
    // True in the one frame that crosses the delay, for example from 2.99 to 3.01 with a delay of
    // 3.
    if (_looking && before < delayShow && _elapsed >= delayShow)
        if (engine::ui::CanvasGroup* group = canvasG.get()) group->SetAlpha(1);
}

}  // namespace game
