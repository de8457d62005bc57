/*
 * Picks a target inside a circle and fires volleys of pooled projectiles at it or straight ahead.
 * CheckPlayer leaves the chosen position in targetPoint and Volley reads it for aimed shots, so
 * the check has to come first. Action starts the cooldown that AllowAction measures; Shoot does
 * not test it.
 */
#include "game/combat/enemies/EnemyRangeAttack.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/combat/DamageRules.h"
#include "game/combat/projectiles/Projectile.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/services/SoundManager.h"

namespace game {

engine::Vector2 EnemyRangeAttack::CheckPosition() const {
    const engine::Transform* point = checkPoint.get();
    return point ? point->position() : transform().position();
}

engine::Vector3 EnemyRangeAttack::firePosition() const {
    const engine::Transform* point = firePoint.get();
    return point ? point->position() : transform().position();
}

bool EnemyRangeAttack::AllowAction() const { return engine::Time::time() - lastShootTime > shootingRate; }

bool EnemyRangeAttack::CheckPlayer(bool isFacingRight) {
    facingDirection = isFacingRight ? engine::Vector3::right() : -engine::Vector3::right();
    const engine::Vector2 centre = CheckPosition();
    const int count = engine::Physics2D::OverlapCircleNonAlloc(centre, detectDistance, _sight, enemyLayer);
    float best = 99999;
    bool found = false;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = _sight[static_cast<size_t>(i)]->gameObject();
        // Colliders that cannot take damage are passed over. If none qualifies, targetPoint keeps
        // its earlier value.
        if (!DamageRules::FindReceiver(object)) continue;
        found = true;
        const engine::Vector3 position = object.transform().position();
        // Height is ignored: from a centre at x 0, a target at x -2 beats one at x 3 however high
        // it stands.
        const float distance = std::fabs(position.x - centre.x);
        if (distance < best) {
            best = distance;
            targetPoint = position;
        }
    }
    return found;
}

void EnemyRangeAttack::Action() {
    isAttacking = true;
    lastShootTime = engine::Time::time();
}

void EnemyRangeAttack::Shoot(bool isFacingRight) { StartCoroutine(Volley(isFacingRight)); }

engine::Routine EnemyRangeAttack::Volley(bool isFacingRight) {
    for (int i = 0; i < multiShoot; ++i) {
        // The pause comes before each shot but the first: three shots at 0.2 seconds spread over
        // 0.4.
        if (i > 0) co_await engine::WaitForSeconds(multiShootRate);
        SoundManager::PlaySfx(soundShoot, soundShootVolume);
        engine::GameObject* shot = bullet ? SpawnSystemHelper::GetNextObject(bullet, false) : nullptr;
        // Without a projectile only this shot is lost; the volley goes on with its timing.
        if (!shot) continue;
        const engine::Transform* from = shootingPoint ? shootingPoint.get() : firePoint.get();
        const engine::Vector3 start = from ? from->position() : transform().position();
        shot->transform().SetPosition(start);
        shot->transform().SetEulerAngles({0, 0, isFacingRight ? 0.f : 180.f});

        engine::Vector2 direction = isFacingRight ? engine::Vector2::right() : engine::Vector2::left();
        if (aimTarget) {
            // Worked out anew for each shot, so later ones follow targetPoint if CheckPlayer has
            // moved it meanwhile.
            const engine::Vector3 toTarget = targetPoint + engine::Vector3(aimTargetOffset) - start;
            direction = engine::Vector2(toTarget.normalized());
        }
        if (auto* projectile = shot->GetComponent<Projectile>())
            projectile->Initialize(&gameObject(), direction, engine::Vector2::zero(), false, 0.9f * damage,
                                   1.1f * damage, 0, engine::Vector2::zero(), nullptr);
        // Activated last, once the position, rotation, direction and damage are in place.
        shot->SetActive(true);
    }
    CancelInvoke();
    Invoke([this] { EndAttack(); }, 1.f);
}

}  // namespace game
