#pragma once
// A soft breathing motion: the scale steps from its size down to `shrinkCoefficient` of it and
// back, over and over.
#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

class BouncingEntities : public engine::Component {
public:
    float shrinkCoefficient = 0.9f;
    /// Fraction of the way per step.
    float changeStep = 0.1f;
    /// Seconds of game time per step.
    float stepDelay = 0.1f;

    engine::Vector3 startScale() const { return _startScale; }
    engine::Vector3 endScale() const { return _endScale; }

    void Start() override;
    /// A pooled copy enabled again bounces again, from its start size.
    void OnEnable() override;

private:
    engine::Routine Bounce();
    engine::Routine Step(engine::Vector3 from, engine::Vector3 to);

    engine::Vector3 _startScale{1, 1, 1}, _endScale{1, 1, 1};
    bool _scalesKnown = false;
};

}  // namespace game
