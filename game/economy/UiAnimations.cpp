/*
 * Builds the button and panel tweens and keeps the state of the one pressed button. PressButton
 * stores it and grows it to 1.1; a release with the same transform plays the release tween, while
 * any other transform is logged and the stored button springs back. _animationPlaying is raised by
 * a release and keeps CheckForRelease from starting a second scale tween on the same button.
 */
#include "game/economy/UiAnimations.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

namespace {

using engine::LoopType;
using engine::Tweens;

/// A uniform scale tween on unscaled time.
engine::TweenHandle ScaleTo(engine::Transform* t, float size, float duration) {
    return Tweens::Scale(t, size, duration).SetUpdate(true);
}

// Two loops make one trip out and one back, so the whole takes twice the tween's duration and ends
// at the starting scale.
engine::TweenHandle Yoyo(engine::TweenHandle tween) { return tween.SetLoops(2, LoopType::Yoyo); }

std::string NameOf(const engine::Transform* t) { return t ? t->gameObject().name() : std::string("null"); }

/// Logs the mismatch between the stored and the released button and springs the stored one back.
void Mismatch(engine::Transform* pressed, bool asError) {
    const std::string line = "UI: UiAnimations: saved buttonT is null - " + NameOf(UiAnimations::ButtonT.get()) +
                             ", pressed button is different - " + NameOf(pressed);
    if (asError)
        engine::Debug::LogError(line);
    else
        engine::Debug::LogWarning(line);
    UiAnimations::ReleaseUnusedButton();
}

}  // namespace

void UiAnimations::PressButton(engine::Transform* buttonT) {
    ButtonT = buttonT;
    if (buttonT) ScaleTo(buttonT, 1.1f, _shortSpan);
}

void UiAnimations::CheckForRelease() {
    if (ButtonT && !_animationPlaying) ReleaseUnusedButton();
}

void UiAnimations::ReleaseUnusedButton() {
    engine::Transform* button = ButtonT.get();
    // The stored button is gone or was never set, so there is no tween whose end could reset the
    // state; it is reset at once.
    if (!button) {
        ButtonT = nullptr;
        _animationPlaying = false;
        return;
    }
    // OnKill also runs when the button dies mid-tween, so the press never stays stuck.
    ScaleTo(button, 1, _shortSpan).OnKill([] {
        ButtonT = nullptr;
        _animationPlaying = false;
    });
}

void UiAnimations::AnimateRelease(engine::Transform* transform, float toSizeTwo) {
    _animationPlaying = true;
    if (transform && ButtonT.get() == transform) {
        // The release presses in to the default size; the second size is kept for the callers.
        (void)toSizeTwo;
        // The 0 selects _smallerSize: a pressed button goes from up to 1.1 down to 0.9 and then
        // back to 1, in 2 * 0.18 = 0.36 s.
        AnimatePressedIn(transform, 0);
        return;
    }
    // Ends in ReleaseUnusedButton, which lowers the flag raised above: at once with no stored
    // button, otherwise when the spring-back tween is killed.
    Mismatch(transform, false);
}

engine::TweenHandle UiAnimations::AnimateReleaseWithContinue(engine::Transform* transform) {
    _animationPlaying = true;
    if (!transform || ButtonT.get() != transform) {
        Mismatch(transform, true);
        return {};
    }
    // Starting from 1 ignores the scale the press has left, so the yoyo also returns to exactly 1
    // and not to 1.1.
    return Yoyo(ScaleTo(transform, _smallerSize, _longSpan).SetFrom(1.f));
}

void UiAnimations::AnimatePressedIn(engine::Transform* transform, float toSize) {
    if (!transform) return;
    const float size = toSize == 0 ? _smallerSize : toSize;
    Tweens::NewSequence()
        .Append(Tweens::Scale(transform, size, _longSpan))
        .Append(Tweens::Scale(transform, 1, _longSpan).SetEase(engine::Ease::InSine))
        .SetUpdate(true)
        .OnKill([] { _animationPlaying = false; });
}

void UiAnimations::AnimateSimple(engine::Transform* transform, float toSize) {
    if (!transform) return;
    Yoyo(ScaleTo(transform, toSize, _shortSpan)).OnKill([] { _animationPlaying = false; });
}

// Brings the button to 1 in 0.055 s first, since AnimateSimple's yoyo returns to whatever scale it
// starts from.
void UiAnimations::AnimateSpring(engine::Transform* transform, float toSizeTwo) {
    if (!transform) return;
    // A Ref, not the raw pointer, goes into the callback: the transform may be destroyed before
    // the first tween completes, and AnimateSimple accepts null.
    engine::Ref<engine::Transform> target = transform;
    ScaleTo(transform, 1, _shortSpan / 2).OnComplete([target, toSizeTwo] { AnimateSimple(target.get(), toSizeTwo); });
}

void UiAnimations::PressSimple(engine::Transform* transform, float toSize) {
    if (transform) Yoyo(ScaleTo(transform, toSize, 0.15f));
}

void UiAnimations::AnimateShake(engine::Transform* transform, float strength) {
    if (transform) Tweens::ShakePosition(transform, 0.2f, strength, 20, 90, true).SetUpdate(true);
}

void UiAnimations::ShowPanelFromSmaller(engine::Transform* panelT, bool fast) {
    if (!panelT) return;
    panelT->SetLocalScale({0, 0, 0});
    // Overshoots to 1.08 and settles at 1, taking 0.4 s when fast and 0.54 s otherwise.
    Tweens::NewSequence()
        .Append(Tweens::Scale(panelT, 1.08f, fast ? 0.3f : 0.44f))
        .Append(Tweens::Scale(panelT, 1, 0.1f))
        .SetUpdate(true);
}

void UiAnimations::ShowButtonFromSmaller(engine::Transform* buttonT) {
    if (!buttonT) return;
    // Shrunk before it is activated, so it does not appear at its old size first.
    buttonT->SetLocalScale({0.8f, 0.8f, 0});
    buttonT->gameObject().SetActive(true);
    ScaleTo(buttonT, 1, 0.1f).SetEase(engine::Ease::OutCirc);
}

}  // namespace game
