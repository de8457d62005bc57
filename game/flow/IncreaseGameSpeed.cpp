/*
 * Turns clicks into time-scale changes and runs a coroutine for the sign. The engine's current
 * time scale, not a stored flag, decides which way a press goes. Start has to run after the
 * factors are settled: with _timeSpeedUp still 0, a press would match neither branch.
 */
#include "game/flow/IncreaseGameSpeed.h"

#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "game/core/SaveManager.h"
#include "game/flow/GameSpeed.h"
#include "game/services/ScreenHelpers.h"

namespace game {

using screens::PlaySound;
using screens::SetShown;

void IncreaseGameSpeed::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) _click = button->onClick.Connect([this] { ChangeSpeed(); });
}

void IncreaseGameSpeed::Start() {
    _speedChanges = 0;
    SetShown(_speedSign, false);
    if (const SaveManager* save = SaveManager::Instance.get()) _timeSpeedUp = save->GameSpeed_x2_Multiplier();
}

void IncreaseGameSpeed::ChangeSpeed() {
    const float scale = engine::Time::timeScale();
    if (scale == 0) return;  // paused
    ++_speedChanges;
    if (scale < _timeSpeedUp) {
        engine::Time::SetTimeScale(_timeSpeedUp);
        // Ends an earlier loop first, so that two never drive the sign at once and _blink holds
        // the one to stop.
        StopBlinking();
        _blinking = true;
        _blink = StartCoroutine(Blink());
        PlaySound(&SoundManager::soundTimeUp);
    } else if (scale == _timeSpeedUp) {
        engine::Time::SetTimeScale(GameSpeed::BattleSpeed());
        StopBlinking();
        // The loop may have been stopped while the sign was shown, so it is hidden explicitly.
        SetShown(_speedSign, false);
        PlaySound(&SoundManager::soundTimeDown);
    }
    // Above the speed-up speed (a remote factor below the battle speed) the press changes nothing.
}

engine::Routine IncreaseGameSpeed::Blink() {
    while (true) {
        SetShown(_speedSign, true);
        co_await engine::WaitForSeconds(SignShownSeconds);
        SetShown(_speedSign, false);
        co_await engine::WaitForSeconds(SignHiddenSeconds);
    }
}

void IncreaseGameSpeed::StopBlinking() {
    if (_blinking) StopCoroutine(_blink);
    _blinking = false;
}

}  // namespace game
