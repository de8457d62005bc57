/*
 * Maps progress through a tween to an eased value. Evaluate settles the ends and picks the curve;
 * helpers supply the bounce, power, elastic and flash shapes. In-out forms join two half-size
 * curves at t = 0.5, and many out forms mirror the in form as 1 - f(1 - t).
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/Math.h"

namespace engine {
namespace {
constexpr float kPi = Mathf::PI;

// Four parabolic arcs that each touch 1 where they meet; n is d squared, so the first reaches 1 at
// t = 1/d. For t = 0.5 the second arc applies: 0.5 - 0.5455 = -0.0455, giving 0.0156 + 0.75 =
// 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
// With n = 2, t = 0.25 gives 0.25 / 2 = 0.125, and t = 0.75 mirrors it to 0.875.
float InOutPow(float t, int n) { return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(2 - 2 * t, n) / 2; }

float InElastic(float t, float amplitude) {
    // The formula does not reach 0 at the start, so the ends are fixed here too; InOutElastic
    // passes exactly 1 at its middle.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    // Below 1, asin(1 / a) would have no result.
    const float a = std::max(amplitude, 1.f);
    const float period = 0.3f;
    // The phase shift that makes the wave arrive at exactly 1 when t is 1.
    const float s = period / (2 * kPi) * std::asin(1 / a);
    t -= 1;
    return -(a * std::pow(2.f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
}

float FlashTrips(float t, float flashes, float (*shape)(float)) {
    const int trips = std::max(1, static_cast<int>(std::lround(flashes)));
    // 2 * trips - 1 legs: out, back, out, ..., out.
    const int legs = 2 * trips - 1;
    const float x = t * static_cast<float>(legs);
    // The cap keeps a product rounded up to legs within the last leg. With flashes = 3 there are 5
    // legs: t = 0.3 gives x = 1.5, so leg 1 runs back from halfway.
    const int leg = std::min(static_cast<int>(x), legs - 1);
    const float u = shape(x - static_cast<float>(leg));
    return leg % 2 == 0 ? u : 1 - u;
}
}  // namespace

// The meaning of overshoot depends on the curve: pull-back strength for Back, amplitude for
// Elastic, number of flashes for Flash; the others ignore it. Back and Elastic can leave 0..1:
// InBack at 0.5 with 1.7 gives 0.25 * (1.35 - 1.7) = -0.0875.
float Evaluate(Ease ease, float t, float overshoot) {
    // Exact ends matter because some curves miss them: InExpo would start at 2^-10, about 0.001.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo: return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: {
            const float s = overshoot * 1.525f;
            if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InElastic: return InElastic(t, overshoot);
        case Ease::OutElastic: return 1 - InElastic(1 - t, overshoot);
        case Ease::InOutElastic:
            return t < 0.5f ? InElastic(2 * t, overshoot) / 2 : 1 - InElastic(2 - 2 * t, overshoot) / 2;
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash: return FlashTrips(t, overshoot, [](float u) { return u; });
        case Ease::InFlash: return FlashTrips(t, overshoot, [](float u) { return u * u; });
        case Ease::OutFlash: return FlashTrips(t, overshoot, [](float u) { return 1 - (1 - u) * (1 - u); });
        case Ease::InOutFlash: return FlashTrips(t, overshoot, [](float u) { return u < 0.5f ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u); });
    }
    return t;
}

}  // namespace engine
