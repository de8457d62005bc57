#pragma once
// A lobbed object, usually aimed at the fortress. The unit's attack check asks AllowAction and
// CheckPlayer and records the throw (Action) with the "throw" animation; the animation event
// "AnimThrow" calls Throw, which creates the thrown object (a SimpleProjectile with a rigid
// body) and pushes and spins it.
#include <array>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"

namespace game {

class EnemyThrowAttack : public engine::Component {
public:
    static constexpr size_t MaxSightColliders = 32;

    /// Degrees about the depth axis when facing right (135 when facing left).
    float angleThrow = 60;
    float throwForceMin = 290;
    float throwForceMax = 320;
    float addTorque = 100;
    /// Seconds between throws.
    float throwRate = 0.5f;
    float damage = 30;
    engine::Ref<engine::Transform> throwPosition;
    /// The thrown object's template: a projectile component and a rigid body.
    engine::PrefabRef _throwObject;
    /// Carried.
    engine::AudioClipPtr soundAttack;
    float lastThrowTime = -999;
    engine::LayerMask targetPlayer;
    /// Only the fortress counts as a target.
    bool onlyAttackTheFortrest = true;
    engine::Ref<engine::Transform> checkPoint;
    float radiusDetectPlayer = 5;
    bool isAttacking = false;

    bool AllowAction() const;
    bool CheckPlayer();
    /// Records the throw time (when a template is set).
    void Action();
    void EndAttack() { isAttacking = false; }
    /// Returns the thrown object, or null without a template or throw position.
    engine::GameObject* Throw(bool isFacingRight);

private:
    std::array<engine::Collider2D*, MaxSightColliders> _sight{};
};

}  // namespace game
