#pragma once
// The zone beyond the field's edge: a unit that walks into it is gone at once, without coins,
// chest or death notification.
#include "engine/Component.h"
#include "engine/Layers.h"

namespace game {

class DespawnerEnemy : public engine::Component {
public:
    engine::LayerMask targetLayer;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace game
