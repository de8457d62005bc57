/*
 * Runs a loop of two phases that start each other: Flash plays the sprites as a coroutine and
 * calls Step, whose tween on completion starts the next Flash or destroys the object. OnEnable
 * starts the loop and OnDisable stops it. Hits come in beside it through the trigger callback.
 */
#include "game/boosts/BoostBlast.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"

namespace game {

void BoostBlast::OnEnable() {
    _isVisible = true;
    StartCoroutine(Flash());
}

// The loop may be in its coroutine or in its tween, so both are stopped; a tween left running
// would reach its completion on a disabled object.
void BoostBlast::OnDisable() {
    StopAllCoroutines();
    engine::Tweens::Kill(&transform());
}

engine::Routine BoostBlast::Flash() {
    _rangeValue = engine::Random::Range(_rangeMin, _rangeMax);
    engine::GameObject* flash = _blastObj.get();
    if (flash) {
        flash->transform().SetLocalScale({_rangeValue, _rangeValue, 1});
        flash->SetActive(true);
    }
    engine::SpriteRenderer* renderer = _renderer.get();
    for (const engine::SpritePtr& sprite : _sprites) {
        if (renderer) renderer->SetSprite(sprite);
        // The hold is counted in frames, not seconds: five sprites take 15 frames.
        for (int frame = 0; frame < FramesPerSprite; ++frame) co_await engine::NextFrame();
    }
    if (flash) flash->SetActive(false);
    if (renderer && !_sprites.empty()) renderer->SetSprite(_sprites.front());
    Step();
}

void BoostBlast::Step() {
    // The target is relative to the current place: from x 4 with a shift of -1 it moves to 3, then
    // to 2.
    engine::Tweens::MoveX(&transform(), transform().position().x + _shift, _moveTime).OnComplete([this] {
        // The flash is only drawn when seen: once out of view the blast is over.
        if (!InCameraView()) _isVisible = false;
        if (_isVisible) StartCoroutine(Flash());
        else engine::Destroy(&gameObject());
    });
}

// Only x is tested, since the steps run along x. Without a main camera the blast counts as out of
// view and ends.
bool BoostBlast::InCameraView() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 viewport = camera->WorldToViewportPoint(transform().position());
    return viewport.x >= 0 && viewport.x <= 1;
}

void BoostBlast::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !_targetLayer.Contains(other->gameObject().layer())) return;
    engine::Debug::Log("Boosts: blast got collision with enemy");
    if (hitEnemy) hitEnemy(other->gameObject(), Damage);
}

}  // namespace game
