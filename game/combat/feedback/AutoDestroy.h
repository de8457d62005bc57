#pragma once
// Removes an effect object a while after it was enabled: deactivates it (for pooled copies,
// `onlyDisactive`) or destroys it.
#include "engine/Component.h"

namespace game {

class AutoDestroy : public engine::Component {
public:
    bool onlyDisactive = false;
    /// Seconds of game time, counted from the frame after the object was enabled.
    float destroyAfterTime = 3;

    /// Sets the delay; takes effect for the current countdown when called in the frame the
    /// object was enabled (the countdown reads it one frame later).
    void Init(float delay) { destroyAfterTime = delay; }

    void OnEnable() override;

private:
    engine::Routine Countdown();
};

}  // namespace game
