#pragma once
// Short scale and shake tweens that give buttons and panels their feel, on unscaled time so they
// run while the game is paused or the tavern has stopped time.
//
// One button at a time is "pressed": PressButton stores it (buttons call it from their press
// hook), a release animates and clears it, and CheckForRelease (called when the primary touch
// is lifted) springs back a pressed button whose click handler did not release it.
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace game {

class UiAnimations {
public:
    static constexpr float _shortSpan = 0.11f;
    static constexpr float _longSpan = 0.18f;
    static constexpr float _smallerSize = 0.9f;
    static constexpr float _miniIncrease = 1.05f;  // (1.05, 1.05, 0) as a uniform factor

    static bool AnimationPlaying() { return _animationPlaying; }
    static void SetAnimationPlaying(bool playing) { _animationPlaying = playing; }
    /// The transform of the button being pressed, or none.
    static inline engine::Ref<engine::Transform> ButtonT;

    static void PressButton(engine::Transform* buttonT);
    static void CheckForRelease();
    static void ReleaseUnusedButton();
    static void AnimateRelease(engine::Transform* transform, float toSizeTwo = 0);
    /// The release tween of the stored button (scale 1 -> 0.9 and back), or an empty handle when
    /// the released button is not the stored one.
    static engine::TweenHandle AnimateReleaseWithContinue(engine::Transform* transform);
    /// toSize 0 means 0.9.
    static void AnimatePressedIn(engine::Transform* transform, float toSize = 0);
    static void AnimateSimple(engine::Transform* transform, float toSize);
    static void AnimateSpring(engine::Transform* transform, float toSizeTwo);
    static void PressSimple(engine::Transform* transform, float toSize);
    static void AnimateShake(engine::Transform* transform, float strength);
    static void ShowPanelFromSmaller(engine::Transform* panelT, bool fast);
    static void ShowButtonFromSmaller(engine::Transform* buttonT);

private:
    static inline bool _animationPlaying = false;
};

}  // namespace game
