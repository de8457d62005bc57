#include "game/combat/feedback/HealthBarEnemyNew.h"

#include <cstring>

#include "engine/GameObject.h"
#include "game/core/CombatFeedback.h"

namespace game {

namespace {
bool SameBits(engine::Vector3 a, engine::Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

engine::TweenHandle FadeOut(const engine::Ref<engine::SpriteRenderer>& renderer, float seconds,
                            const engine::Object* owner) {
    if (!renderer) return {};
    return engine::Tweens::Fade([renderer] { return renderer ? renderer->color() : engine::Color::clear(); },
                                [renderer](engine::Color c) {
                                    if (renderer) renderer->SetColor(c);
                                },
                                0.f, seconds)
        .SetTarget(owner);
}
}  // namespace

void HealthBarEnemyNew::Awake() {
    if (!CombatFeedback::updateHealthBar)
        CombatFeedback::updateHealthBar = [](engine::GameObject& bar, float value) {
            if (auto* health = bar.GetComponent<HealthBarEnemyNew>()) health->UpdateValue(value);
        };
    // Done at wake-up rather than at the first frame, so a hit in the unit's first frame is shown.
    if (engine::Transform* fill = healthBar.get()) {
        engine::Vector3 scale = fill->localScale();
        fill->SetLocalScale({maxLocalScale, scale.y, scale.z});
    }
    _backgroundColor = backgroundImage ? backgroundImage->color() : engine::Color::white();
    _barColor = barImage ? barImage->color() : engine::Color::white();
    SetColors(_backgroundColor.WithAlpha(0), _barColor.WithAlpha(0));
}

void HealthBarEnemyNew::Init(engine::Transform* followed, engine::Vector3 followOffset) {
    target = followed;
    offset = followOffset;
}

void HealthBarEnemyNew::LateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) return;
    engine::Transform& own = transform();
    // Under the unit it follows, where the bar stands is worked out from the unit's world pose and
    // the offset alone: while neither changed and the bar was not moved, it stands there already.
    const bool underFollowed = own.parent() == followed;
    if (underFollowed && followed->worldVersion() == _placedForVersion && SameBits(offset, _placedForOffset) &&
        SameBits(own.localPosition(), _placedAt))
        return;
    own.SetPosition(followed->position() + offset);
    _placedForVersion = underFollowed ? followed->worldVersion() : 0;  // read after the pose: it is fresh
    _placedForOffset = offset;
    _placedAt = own.localPosition();
}

void HealthBarEnemyNew::UpdateValue(float value) {
    StopHiding();
    SetColors(_backgroundColor, _barColor);
    if (engine::Transform* fill = healthBar.get()) {
        engine::Vector3 scale = fill->localScale();
        fill->SetLocalScale({maxLocalScale * value, scale.y, scale.z});
    }
    if (value > 0)
        Invoke([this] { HideBar(); }, showTime);
    else
        gameObject().SetActive(false);
}

void HealthBarEnemyNew::HideBar() {
    StopHiding();
    _fadeBackground = FadeOut(backgroundImage, hideSpeed, this);
    _fadeBar = FadeOut(barImage, hideSpeed, this);
}

void HealthBarEnemyNew::OnDisable() { StopHiding(); }

void HealthBarEnemyNew::StopHiding() {
    CancelInvoke();
    _fadeBackground.Kill();
    _fadeBar.Kill();
}

void HealthBarEnemyNew::SetColors(engine::Color background, engine::Color bar) {
    if (backgroundImage) backgroundImage->SetColor(background);
    if (barImage) barImage->SetColor(bar);
}

}  // namespace game
