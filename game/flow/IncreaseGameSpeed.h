#pragma once
// The battle HUD's speed button. A press toggles the battle between its two speeds: from the
// battle speed (GameSpeed_Multiplier) to the speed-up speed (GameSpeed_x2_Multiplier, read when
// the button starts) and back to the battle speed, never to 1. While fast, a sign blinks (0.8 s
// shown, 0.2 s hidden, in game time). A press while paused does nothing; every other press is
// counted in SpeedChanges, which the button zeroes when it starts.
//
// Both factors are settled once per run by the pre-battle panel (GameSpeed::Settle).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/render/Sprite.h"

namespace game {

class IncreaseGameSpeed : public engine::Component {
public:
    static constexpr float SignShownSeconds = 0.8f;
    static constexpr float SignHiddenSeconds = 0.2f;

    /// Presses counted in the current battle scene.
    static int SpeedChanges() { return _speedChanges; }
    static void SetSpeedChanges(int value) { _speedChanges = value; }

    engine::SpritePtr _normalSpeed;
    engine::Ref<engine::GameObject> _speedSign;
    float _timeSpeedUp = 0;

    /// Listens to the button on the same object.
    void Awake() override;
    void Start() override;

    void ChangeSpeed();
    bool blinking() const { return _blinking; }

private:
    engine::Routine Blink();
    void StopBlinking();

    static inline int _speedChanges = 0;
    engine::Connection _click;
    engine::Coroutine _blink;
    bool _blinking = false;
};

}  // namespace game
