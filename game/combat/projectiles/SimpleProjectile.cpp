/*
 * Moves a shot frame by frame and turns the contacts sorted by Projectile into damage, sound and
 * an ending. OnEnable restarts the clock and clears the return flag for each reuse. Update flies
 * the shot out, then ends it or sends it home when time is up. End shows the effects and
 * deactivates the object chosen by Body.
 */
#include "game/combat/projectiles/SimpleProjectile.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/combat/DamageRules.h"
#include "game/core/CombatFeedback.h"
#include "game/services/SoundManager.h"

namespace game {

// Movement and deactivation both go through here, so they act on the same object whether or not a
// separate parent is set.
engine::GameObject& SimpleProjectile::Body() {
    engine::GameObject* parent = destroyParent.get();
    return parent ? *parent : gameObject();
}

void SimpleProjectile::OnEnable() {
    _timeToLiveCounter = timeToLive;
    _isBacking = false;
}

void SimpleProjectile::Start() {
    if (Explosion) _renderer = GetComponent<engine::SpriteRenderer>();
    ShowLook();
}

// A pooled projectile starts once; its look follows each new shot.
void SimpleProjectile::OnInitialized() { ShowLook(); }

void SimpleProjectile::ShowLook() {
    if (engine::GameObject* normal = NormalFX.get()) normal->SetActive(!Explosion);
    if (engine::GameObject* dart = DartFX.get()) dart->SetActive(Explosion);
}

void SimpleProjectile::Update() {
    if (!destroyParent) destroyParent = &gameObject();
    const float dt = engine::Time::deltaTime();
    _timeToLiveCounter -= dt;
    if (_timeToLiveCounter <= 0) {
        // The counter stays at or below zero on the way back, so this branch repeats each frame
        // and the return has no time limit.
        if (Explosion && CanGoBackOwner) {
            _isBacking = true;
        } else {
            End();
            return;
        }
    }
    engine::Transform& body = Body().transform();
    if (_isBacking) {
        engine::GameObject* owner = Owner.get();
        if (!owner) {  // nothing left to fly back to
            End();
            return;
        }
        const engine::Vector3 target = owner->transform().position();
        // MoveTowards does not overshoot: at speed 3 and a frame of 0.02 seconds the step is 0.06,
        // or less when the owner is nearer.
        body.SetPosition(engine::Vector3::MoveTowards(body.position(), target, Speed * dt));
        // Arrival skips End, so a shot that gets home shows neither the end effect nor the
        // explosion.
        if (engine::Vector3::Distance(body.position(), target) < ReturnReach) Body().SetActive(false);
        return;
    }
    // The extra x is scaled by Speed too: direction x 1 plus 0.5 at speed 3 over 0.02 seconds
    // gives 0.09. InitialVelocity.y plays no part.
    body.Translate({(Direction.x + InitialVelocity.x) * Speed * dt, Direction.y * Speed * dt, 0});
}

void SimpleProjectile::OnCollideTakeDamage(engine::Collider2D* other, ICanTakeDamage* target) {
    target->TakeDamage(DamageRules::ProjectileDamage(NewDamage, Damage), engine::Vector2::zero(),
                       transform().position(), Owner.get(), BODYPART::NONE, DamageRules::DefaultTimeEffect,
                       weaponEffectOrNull(), WEAPON_EFFECT::NONE);
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    // Deactivation also makes OnTriggerEnter2D drop further contacts of the same step.
    End();
}

void SimpleProjectile::OnCollideOther(engine::Collider2D* other) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    End();
}

void SimpleProjectile::TakeDamage(float, engine::Vector2, engine::Vector2, engine::GameObject*, BODYPART, float,
                                  const WeaponEffect*, WEAPON_EFFECT) {
    // Keeps a shot that has already ended from playing its sound and effects a second time.
    if (!isActiveAndEnabled()) return;
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    End();
}

void SimpleProjectile::End() {
    const engine::Vector3 at = transform().position();
    CombatFeedback::SpawnPooled(DestroyEffect, at);
    if (Explosion) CombatFeedback::Create(ExplosionObj, at);
    Body().SetActive(false);
}

}  // namespace game
