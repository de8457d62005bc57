/*
 * Ties a skeleton instance and its animation state to a game object. Initialize() builds both from
 * the same data, and Advance() moves the state on before applying it to the skeleton. Enabling the
 * component registers it with the AnimationSystem and disabling removes it. Neither object may be
 * rebuilt while the state is dispatching a call-back.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/AnimationSystem.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation() { Initialize(); }

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::string initialSkinName)
    : _data(std::move(data)), _initialSkinName(std::move(initialSkinName)) {
    Initialize();
}

SkeletonAnimation::~SkeletonAnimation() {
    // The component can outlive the engine, so a current one is checked for before it is used.
    if (_systemIndex >= 0 && Engine::HasCurrent())
        if (auto* system = Engine::Current().FindSystem<AnimationSystem>()) system->Remove(this);
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Tested before _data changes, so a refused call leaves the data and the running state
    // matching.
    if (_state && _state->dispatching()) {
        Debug::LogError("SkeletonAnimation: the skeleton cannot be replaced from its own animation call-back");
        return;
    }
    _data = std::move(data);
    Initialize();
}

void SkeletonAnimation::Initialize() {
    // Rebuilding destroys the state object, which must not happen while it is still running a
    // call-back.
    if (_state && _state->dispatching()) {
        Debug::LogError("SkeletonAnimation: cannot initialize from its own animation call-back");
        return;
    }
    _skeleton.emplace(_data);
    if (!_initialSkinName.empty()) _skeleton->SetSkin(_initialSkinName);
    _skeleton->UpdateWorldTransform();
    _state.emplace(_data);
}

void SkeletonAnimation::Advance(float dt) {
    _state->Update(dt * _timeScale);
    _state->Apply(*_skeleton);
}

Affine2 SkeletonAnimation::skeletonToWorld() const {
    const Transform& t = transform();
    // Transforms the origin and two unit axes to recover the 2D matrix, dropping z. An unrotated
    // object at (3, 4) with scale 2 gives {2, 0, 0, 2, 3, 4}.
    const Vector3 o = t.TransformPoint(Vector3::zero());
    const Vector3 ex = t.TransformPoint(Vector3::right()) - o;
    const Vector3 ey = t.TransformPoint(Vector3::up()) - o;
    return {ex.x, ey.x, ex.y, ey.y, o.x, o.y};
}

void SkeletonAnimation::ComputeGeometry(SkeletonGeometry& out) const { _skeleton->ComputeGeometry(out, skeletonToWorld()); }

void SkeletonAnimation::OnEnable() { Engine::Current().System<AnimationSystem>().Add(this); }

void SkeletonAnimation::OnDisable() {
    if (auto* system = Engine::Current().FindSystem<AnimationSystem>()) system->Remove(this);
}

void SkeletonAnimation::OnDestroy() { OnDisable(); }

}  // namespace engine
