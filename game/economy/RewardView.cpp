/*
 * Runs a reward card from set-up to its resting look. SetUpInfo stops what is still playing,
 * resets the picture, hides the amount and stores the frames; Animate then fills the new sequence
 * with the single or the multi animation. Apart from hero cards, these end in a callback that
 * reveals the amount, for a single card by way of GetHighlighted. Disabling the card at any point
 * stops the tweens and sets the resting look directly.
 */
#include "game/economy/RewardView.h"

#include "engine/GameObject.h"

namespace game {

namespace {

using engine::Tweens;
using engine::Vector3;

constexpr float kSingleDrop = 180, kSingleDropHeight = 150, kSingleDropSeconds = 0.7f;
constexpr float kHighlightRise = 50, kHighlightHeight = 70;

}  // namespace

// Null when the card has no image; the animations then skip their tweens and go straight to
// ShowAmount.
engine::Transform* RewardView::Picture() const { return _image ? &_image->transform() : nullptr; }

void RewardView::Awake() {
    if (engine::Transform* t = Picture()) _imageStart = t->localPosition();
}

void RewardView::SetUpInfo(const RewardSpritesSO::Reward& reward, const std::string& value, bool multi, bool isHero) {
    // Must come before the fields change: a callback left over from the previous reward would
    // otherwise reveal the amount or swap the picture of the new one.
    StopAnimation();
    _sequence = Tweens::NewSequence().SetTarget(this).SetUpdate(true);
    // A single gold or gem card ends away from its start (180 down, then 50 up, so 130 lower).
    // Without this reset a reused card would begin each animation lower than the last.
    if (engine::Transform* t = Picture()) {
        if (engine::Transform* start = _imageInitialT.get())
            t->SetPosition(start->position());
        else
            t->SetLocalPosition(_imageStart);
    }
    if (_value) _value->gameObject().SetActive(false);
    if (_rewardIconImage) {
        _rewardIconImage->gameObject().SetActive(false);
        _rewardIconImage->SetSprite(reward.Icon);
    }
    _sprites = reward.Sprites;
    // Kept apart from the frames because OnDisable still needs it, and may clear the frames
    // afterwards; null when the reward has no frames.
    _finalSprite = _sprites.empty() ? nullptr : _sprites.back();
    if (_image) _image->SetSprite(_finalSprite);
    _isMulti = multi;
    _isHero = isHero;
    if (!isHero && _value) _value->SetText(value);
    Animate(multi, isHero);
}

// Appends to the sequence SetUpInfo has just made, so it relies on that call having come first.
void RewardView::Animate(bool multi, bool isHero) {
    if (multi)
        AnimateMultiReward(isHero);
    else
        AnimateSignleReward(isHero);
}

void RewardView::AnimateSignleReward(bool isHero) {
    engine::Transform* t = Picture();
    if (!t) return ShowAmount(!isHero);
    _image->SetSprite(_finalSprite);
    t->SetLocalScale({0, 0, 1});
    if (isHero) {
        _sequence.Append(Tweens::Scale(t, 1.4f, 0.6f).SetEase(engine::Ease::OutQuart));
        _sequence.Append(Tweens::Scale(t, 0.9f, 0.15f));
        _sequence.Append(Tweens::Scale(t, 1, 0.15f));
        return;
    }
    // The squash runs beside the jump: 0.35 + 0.25 = 0.6 s against 0.7 s, so the picture is at its
    // flattest just before it lands and the callback starts the bounce from there.
    const Vector3 landing = t->localPosition() - Vector3{0, kSingleDrop, 0};
    _sequence.Append(Tweens::LocalJump(t, landing, kSingleDropHeight, 1, kSingleDropSeconds));
    engine::Sequence squash = Tweens::NewSequence().SetTarget(this);
    squash.Append(Tweens::Scale(t, Vector3{0.8f, 1.7f, 1}, 0.35f));
    squash.Append(Tweens::Scale(t, Vector3{1.3f, 0.55f, 1}, 0.25f));
    _sequence.Join(squash);
    _sequence.AppendCallback([this] { GetHighlighted(); });
}

void RewardView::GetHighlighted() {
    engine::Transform* t = Picture();
    if (!t) return ShowAmount(true);
    engine::Sequence bounce = Tweens::NewSequence().SetTarget(this).SetUpdate(true);
    // The jump lasts 2 * 0.2 = 0.4 s, the same as the two stretch steps joined to it, so position
    // and scale settle together.
    bounce.Append(Tweens::LocalJump(t, t->localPosition() + Vector3{0, kHighlightRise, 0}, kHighlightHeight, 1,
                                    2 * HighlightStep));
    engine::Sequence stretch = Tweens::NewSequence().SetTarget(this);
    stretch.Append(Tweens::Scale(t, Vector3{0.9f, 1.2f, 1}, HighlightStep));
    stretch.Append(Tweens::Scale(t, 1, HighlightStep));
    bounce.Join(stretch);
    bounce.AppendCallback([this] { ShowAmount(true); });
    // The bounce takes over the member so that a later StopAnimation kills the part now playing.
    _sequence = bounce;
}

void RewardView::AnimateMultiReward(bool isHero) {
    engine::Transform* t = Picture();
    if (!t) return ShowAmount(false);
    if (!_sprites.empty()) _image->SetSprite(_sprites.front());
    // Zero height makes the card edge-on; it opens on its first frame to 1.1, swaps to the final
    // picture at 0.4 s, and the swell to 1.3 covers the change.
    t->SetLocalScale({1.1f, 0, 1.1f});
    _sequence.SetEase(engine::Ease::InCubic);
    _sequence.Append(Tweens::Scale(t, 1.1f, 0.4f));
    _sequence.AppendCallback([this] {
        if (_image) _image->SetSprite(_finalSprite);
    });
    _sequence.Append(Tweens::Scale(t, 1.3f, 0.1f));
    _sequence.Append(Tweens::Scale(t, 1, 0.15f));
    if (!isHero) _sequence.AppendCallback([this] { ShowAmount(true); });
}

// A hero card has no amount, so both parts stay hidden whatever the caller asks for.
void RewardView::ShowAmount(bool withIcon) {
    if (_value && !_isHero) _value->gameObject().SetActive(true);
    if (_rewardIconImage) _rewardIconImage->gameObject().SetActive(withIcon && !_isHero);
}

void RewardView::StopAnimation() {
    _sequence.Kill();
    // Also ends the tweens that carry this card as target but are not held in _sequence.
    Tweens::Kill(this);
    StopAllCoroutines();
}

void RewardView::OnDisable() {
    StopAnimation();
    // The animation may have been cut short, so everything its end would have set is set here;
    // only the position waits for the next SetUpInfo.
    if (_image && _finalSprite) _image->SetSprite(_finalSprite);
    if (engine::Transform* t = Picture()) t->SetLocalScale({1, 1, 1});
    if (_value) _value->gameObject().SetActive(!_isHero);
    if (_rewardIconImage) _rewardIconImage->gameObject().SetActive(!_isMulti && !_isHero);
    _sprites.clear();
}

void RewardView::OnDestroy() { StopAnimation(); }

}  // namespace game
