#pragma once
// A unit's sight sensor: does anything on `targetLayer` lie ahead? Three shapes: a fan of line
// tests looking ahead, a circle or a box (offsets mirrored to the side the unit looks at).
#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Transform.h"

namespace game {

class CheckTargetHelper : public engine::Component {
public:
    enum class CheckTargetType : int32_t { LookAHead = 0, Circle = 1, Box = 2 };

    CheckTargetType checkTargetType = CheckTargetType::LookAHead;
    engine::LayerMask targetLayer;
    /// Where the sensor looks from (the own object when unset).
    engine::Ref<engine::Transform> checkPoint;
    float detectDistance = 5;
    /// Height of the look-ahead fan and how many slices it is cut into (numberLineCheck + 1 lines).
    float width = 5;
    int numberLineCheck = 5;
    float radius = 3;
    engine::Vector2 circleOffset;
    engine::Vector2 size{5, 2};
    engine::Vector2 boxOffset;

    /// `direction` +1 looks right, -1 left.
    bool CheckTarget(int direction) const;

private:
    engine::Transform& Origin() const;
};

}  // namespace game
