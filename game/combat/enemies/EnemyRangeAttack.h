#pragma once
// A volley of projectiles. The unit's attack check asks AllowAction and CheckPlayer, marks the
// attack (Action) and starts the "shoot" animation; the animation event "AnimShoot" fires the
// volley: multiShoot projectiles from the pool, multiShootRate seconds apart, each with a damage
// rolled from 0.9 to 1.1 times `damage`.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"

namespace game {

class EnemyRangeAttack : public engine::Component {
public:
    static constexpr size_t MaxSightColliders = 32;

    engine::LayerMask enemyLayer;
    engine::Ref<engine::Transform> checkPoint;
    /// Aim at the target (else straight ahead).
    bool aimTarget = false;
    engine::Vector2 aimTargetOffset{0, 0.5f};
    engine::Ref<engine::Transform> firePoint;
    /// Optional: where projectiles start (firePoint when unset).
    engine::Ref<engine::Transform> shootingPoint;
    std::vector<engine::AudioClipPtr> soundShoot;
    float soundShootVolume = 0.5f;
    float damage = 30;
    /// Carried; the shot does not use it.
    int criticalRate = 10;
    float detectDistance = 5;
    /// The projectile template (carries a Projectile component), taken from the general pool.
    engine::PrefabRef bullet;
    /// Seconds between volleys.
    float shootingRate = 1;
    int multiShoot = 1;
    float multiShootRate = 0.2f;
    float lastShootTime = -999;
    /// Gun picture, shown only for ranged units.
    engine::Ref<engine::GameObject> GunObj;
    engine::Vector3 facingDirection{1, 0, 0};
    bool isAttacking = false;
    engine::Vector3 targetPoint;

    bool AllowAction() const;
    /// True when a damageable collider on enemyLayer is within detectDistance of the check
    /// point; the nearest along x (first of equals) gives the target point.
    bool CheckPlayer(bool isFacingRight);
    /// Marks the attack and records the time.
    void Action();
    void EndAttack() { isAttacking = false; }
    /// Starts the volley (animation event "AnimShoot").
    void Shoot(bool isFacingRight);
    engine::Vector3 firePosition() const;

private:
    engine::Routine Volley(bool isFacingRight);
    engine::Vector2 CheckPosition() const;

    std::array<engine::Collider2D*, MaxSightColliders> _sight{};
};

}  // namespace game
