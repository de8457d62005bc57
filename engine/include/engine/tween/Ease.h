#pragma once
// Easing curves: progress in [0, 1] -> eased progress (0 -> 0, 1 -> 1; Back overshoots).
//
// Flash curves blink between start and end: `flashes` (rounded, at least 1) trips out and back,
// the last one ending at the end value. Flash is linear within each trip; InFlash, OutFlash and
// InOutFlash ease each trip in, out, or both.
namespace engine {

enum class Ease : unsigned char {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

/// The library's default curve for tweens (sequences default to Linear).
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

/// `overshoot` is the Back overshoot, the Elastic amplitude, or the number of flashes.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

}  // namespace engine
