/*
 * Carries a pooled arrow from launch to deactivation. Update turns it along its motion, tests the
 * path and counts down its life, OnHit settles what was struck, and the endings go through End
 * into the DestroyProjectile coroutine. _isHit is the latch between them: once set, Update does
 * nothing until OnEnable clears it for the next flight. Init needs the body that Awake finds, so
 * it has to come after activation.
 */
#include "game/combat/projectiles/ArrowProjectile.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/combat/DamageRules.h"
#include "game/core/CombatFeedback.h"
#include "game/services/SoundManager.h"

namespace game {

void ArrowProjectile::Awake() { _rb = GetComponent<engine::Rigidbody2D>(); }

void ArrowProjectile::OnEnable() {
    _isHit = false;
    _timeToLiveCounter = timeToLive;
    // DestroyProjectile leaves the body kinematic; without this reset a reused arrow would no
    // longer fall under gravity.
    if (engine::Rigidbody2D* body = _rb.get()) body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // A pooled arrow comes back somewhere else: its first line test starts where it is now.
    _lastPos = transform().position();
}

void ArrowProjectile::Start() { _lastPos = transform().position(); }

void ArrowProjectile::Init(int damage, engine::Vector2 velocityForce, float gravityScale, bool isCritical,
                           const WeaponEffect* arrowEffect, float disableAtYPos) {
    Damage = damage;
    _isCritical = isCritical;
    // The effect is copied, so the arrow does not depend on the caller's object while it flies.
    _arrowEffect = arrowEffect ? std::optional<WeaponEffect>(*arrowEffect) : std::nullopt;
    _disableAtYPos = disableAtYPos;
    // Read again here so that a move between activation and this call is not tested as part of the
    // flight.
    _lastPos = transform().position();
    if (engine::Rigidbody2D* body = _rb.get()) {
        body->SetGravityScale(gravityScale);
        body->SetVelocity(velocityForce);
    }
}

void ArrowProjectile::Update() {
    if (_isHit) return;
    const engine::Vector2 position = transform().position();
    const engine::Vector2 moved = position - _lastPos;
    // The limit is a squared length, so it stands for a move of 0.00001 units. A zero move has no
    // direction and would turn the arrow to angle 0.
    if (moved.sqrMagnitude() >= 1e-10f) FaceAlong(moved);

    // The first hit along the path that is not the arrow itself.
    const int count = engine::Physics2D::LinecastNonAlloc(_lastPos, position, _lineHits, LayerCollision);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit2D& hit = _lineHits[static_cast<size_t>(i)];
        if (&hit.collider->gameObject() == &gameObject()) continue;
        _isHit = true;
        OnHit(hit);
        return;
    }

    // Advanced only when nothing was hit, so each segment starts where the last one ended and the
    // path has no gaps.
    _lastPos = position;
    _timeToLiveCounter -= engine::Time::deltaTime();
    if (_timeToLiveCounter <= 0) {
        _isHit = true;
        End(0);
        return;
    }
    // Checked after the line test, so a hit in the same frame wins. With a limit of -2.5, an arrow
    // at y -2.6 stops there and lingers.
    if (_disableAtYPos != NoEndHeight && position.y < _disableAtYPos) {
        SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
        _isHit = true;
        End(StuckSeconds);
    }
}

// Looks for an ordinary receiver first and for a body-part receiver only when there is none;
// anything else counts as scenery. Only the body-part call passes on the push in `force`, and only
// the ordinary one passes on the arrow's effect and shows the critical text.
void ArrowProjectile::OnHit(const engine::RaycastHit2D& hit) {
    engine::Transform& self = transform();
    const engine::Transform* head = self.Find("head");
    const engine::Vector3 tip = head ? head->position() : self.position();
    self.Translate(engine::Vector3(hit.point) - tip);

    engine::GameObject& struck = hit.collider->gameObject();
    const float damage = static_cast<float>(DamageRules::ArrowDamage(Damage, _isCritical));
    const engine::Vector2 at = self.position();
    if (ICanTakeDamage* target = DamageRules::FindReceiver(struck)) {
        const engine::Vector2 targetPosition = struck.transform().position();
        target->TakeDamage(damage, engine::Vector2::zero(), at, Owner.get(), BODYPART::NONE,
                           DamageRules::DefaultTimeEffect, _arrowEffect ? &*_arrowEffect : nullptr,
                           WEAPON_EFFECT::NONE);
        SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
        if (_isCritical)
            CombatFeedback::ShowText(DamageRules::CritText, {0, 1}, DamageRules::ArrowCritColor, targetPosition,
                                     DamageRules::CritFontSize);
        End(0);
    } else if (ICanTakeDamageBodyPart* part = DamageRules::FindBodyPartReceiver(struck)) {
        part->TakeDamage(damage, force, at, Owner.get(), nullptr, 0, 0, 0);
        End(0);
    } else {
        SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
        End(StuckSeconds);
    }
}

void ArrowProjectile::TakeDamage(float, engine::Vector2, engine::Vector2, engine::GameObject*, BODYPART, float,
                                 const WeaponEffect*, WEAPON_EFFECT) {
    // An arrow already back in the pool ignores the blow.
    if (!isActiveAndEnabled()) return;
    _isHit = true;
    End(0);
}

void ArrowProjectile::End(float delay) {
    if (isActiveAndEnabled()) StartCoroutine(DestroyProjectile(delay));
}

// Halts the body before waiting, so a stuck arrow neither slides nor falls during the delay. A
// delay of 0 skips the wait. The object is deactivated rather than destroyed, which leaves it
// ready for another OnEnable.
engine::Routine ArrowProjectile::DestroyProjectile(float delay) {
    if (engine::Rigidbody2D* body = _rb.get()) {
        body->SetVelocity(engine::Vector2::zero());
        body->SetAngularVelocity(0);
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    const engine::Vector3 at = transform().position();
    CombatFeedback::SpawnPooled(DestroyEffect, at);
    // The explosion comes on top of the pooled end effect, not in place of it.
    if (Explosion) CombatFeedback::Create(ExplosionObj, at);
    gameObject().SetActive(false);
}

}  // namespace game
