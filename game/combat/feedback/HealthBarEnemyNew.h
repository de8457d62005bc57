#pragma once
// The health bar over a unit: follows its target, shows for `showTime` seconds after each change
// of health and then fades out; a bar at 0 goes away at once.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class HealthBarEnemyNew : public engine::Component {
public:
    // First, what LateUpdate reads every frame, in one cache line.
    engine::Ref<engine::Transform> target;
    engine::Vector3 offset;

private:
    // Where LateUpdate last placed the bar (its local position), and the followed unit's world
    // version (0: none) and offset it was placed for.
    uint32_t _placedForVersion = 0;
    engine::Vector3 _placedForOffset, _placedAt;

public:
    /// The fill's transform; its x scale shows the value.
    engine::Ref<engine::Transform> healthBar;
    float showTime = 1;
    /// Seconds of the fade-out.
    float hideSpeed = 0.5f;
    engine::Ref<engine::SpriteRenderer> backgroundImage;
    engine::Ref<engine::SpriteRenderer> barImage;
    float maxLocalScale = 1.66f;

    void Init(engine::Transform* followed, engine::Vector3 followOffset);
    /// value 0..1. A positive value shows the bar and hides it `showTime` seconds later; 0 or
    /// less deactivates it (the unit activates it again when it is reused).
    void UpdateValue(float value);
    /// Fades background and fill to transparent over `hideSpeed` seconds.
    void HideBar();

    /// The colours set in the scene, shown while the bar is visible.
    engine::Color backgroundColor() const { return _backgroundColor; }
    engine::Color barColor() const { return _barColor; }

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void StopHiding();
    void SetColors(engine::Color background, engine::Color bar);

    engine::Color _backgroundColor, _barColor;
    engine::TweenHandle _fadeBackground, _fadeBar;
};

}  // namespace game
