/*
 * Plays short scale pulses and position shakes on a transform. The scale effects are built from
 * YoyoScale, alone or two in sequence, and a null transform is ignored throughout.
 */
#include "game/economy/ButtonAnimations.h"

namespace game {

namespace {

using engine::LoopType;
using engine::Tweens;

// Two yoyo loops go to the size and back, so the whole pulse takes twice the duration: 0.15 gives
// 0.3 s.
engine::TweenHandle YoyoScale(engine::Transform* t, float size, float duration) {
    return Tweens::Scale(t, size, duration).SetLoops(2, LoopType::Yoyo);
}

}  // namespace

void ButtonAnimations::AnimateBungee(engine::Transform* transform, float toSizeOne, float toSizeTwo) {
    if (!transform) return;
    // The second pulse starts when the first has ended, 0.6 s in all.
    Tweens::NewSequence().Append(YoyoScale(transform, toSizeOne, 0.15f)).Append(YoyoScale(transform, toSizeTwo, 0.15f));
}

void ButtonAnimations::AnimateBungeeWithTimespans(engine::Transform* transform, float toSizeOne, float toSizeTwo,
                                                  float timespanOne, float timespanTwo) {
    if (!transform) return;
    // A pulse returns to the scale it began with, so starting from 1 makes it end at 1.
    transform->SetLocalScale({1, 1, 1});
    Tweens::NewSequence()
        .Append(YoyoScale(transform, toSizeOne, timespanOne))
        .Append(YoyoScale(transform, toSizeTwo, timespanTwo));
}

void ButtonAnimations::AnimateSimple(engine::Transform* transform, float toSize) {
    AnimateSimpleWithTimespan(transform, toSize, 0.15f);
}

void ButtonAnimations::AnimateSimpleWithTimespan(engine::Transform* transform, float toSize, float timespan) {
    if (transform) YoyoScale(transform, toSize, timespan);
}

engine::TweenHandle ButtonAnimations::AnimateSimpleWithContinue(engine::Transform* transform, float toSize) {
    // An empty handle stands for no animation.
    if (!transform) return {};
    return YoyoScale(transform, toSize, 0.12f);
}

void ButtonAnimations::AnimateEasyShake(engine::Transform* transform, float strength) {
    if (transform) Tweens::ShakePosition(transform, 0.15f, strength, 10, 90, true);
}

void ButtonAnimations::AnimateHardShake(engine::Transform* transform, float strength) {
    // Runs longer than the easy shake, 0.2 s against 0.15 s.
    if (transform) Tweens::ShakePosition(transform, 0.2f, strength, 20, 90, true);
}

}  // namespace game
