#include "game/combat/feedback/BouncingEntities.h"

#include "engine/Transform.h"

namespace game {

void BouncingEntities::Start() {
    _startScale = transform().localScale();
    _endScale = _startScale * shrinkCoefficient;
    _scalesKnown = true;
    StartCoroutine(Bounce());
}

void BouncingEntities::OnEnable() {
    if (!_scalesKnown) return;  // the first enable: Start begins the motion
    transform().SetLocalScale(_startScale);
    StartCoroutine(Bounce());
}

engine::Routine BouncingEntities::Bounce() {
    if (changeStep <= 0) co_return;  // would never leave its first step
    while (true) {
        co_await Step(_startScale, _endScale);
        co_await Step(_endScale, _startScale);
    }
}

engine::Routine BouncingEntities::Step(engine::Vector3 from, engine::Vector3 to) {
    // Counted in whole steps so that float sums cannot add a step just short of 1.
    for (int i = 0; static_cast<float>(i) * changeStep < 1.f; ++i) {
        transform().SetLocalScale(engine::Vector3::LerpUnclamped(from, to, static_cast<float>(i) * changeStep));
        co_await engine::WaitForSeconds(stepDelay);
    }
}

}  // namespace game
