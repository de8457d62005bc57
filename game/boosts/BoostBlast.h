#pragma once
// BoostBlast: one flash of the blast wave. It flashes its frames at a random scale, steps
// `_shift` along x in `_moveTime`, and flashes again, until it has left the camera's view; then
// it removes itself. Every enemy-layer collider that enters it takes `Damage` once per entry
// (a blast is not used up by hits).
//
// The enemies belong to the combat layer, beside this one, so the template's builder hands over
// the hurting as `hitEnemy` (Enemy::TakeDamage with no force and no weapon effect).
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class BoostBlast : public engine::Component {
public:
    /// Frames each sprite stays on screen.
    static constexpr int FramesPerSprite = 3;

    engine::Ref<engine::GameObject> _blastObj;
    std::vector<engine::SpritePtr> _sprites;
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::LayerMask _targetLayer;
    float _moveTime = 0.15f;
    float _shift = -1;
    float _rangeMin = 1, _rangeMax = 1;
    bool _isVisible = false;
    float _rangeValue = 1;
    float Damage = 0;
    /// Hurts the enemy object that entered by the given damage.
    std::function<void(engine::GameObject& enemy, float damage)> hitEnemy;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine Flash();
    void Step();
    bool InCameraView() const;
};

}  // namespace game
