#pragma once
// Scale and shake tweens for buttons, on game time (they slow down with the game).
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

class ButtonAnimations {
public:
    static void AnimateBungee(engine::Transform* transform, float toSizeOne, float toSizeTwo);
    static void AnimateBungeeWithTimespans(engine::Transform* transform, float toSizeOne, float toSizeTwo,
                                           float timespanOne, float timespanTwo);
    static void AnimateSimple(engine::Transform* transform, float toSize);
    static void AnimateSimpleWithTimespan(engine::Transform* transform, float toSize, float timespan);
    static engine::TweenHandle AnimateSimpleWithContinue(engine::Transform* transform, float toSize);
    static void AnimateEasyShake(engine::Transform* transform, float strength);
    static void AnimateHardShake(engine::Transform* transform, float strength);
};

}  // namespace game
