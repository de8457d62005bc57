/*
 * Runs a unit from its entrance through hits to death and back into play. Start takes the working
 * stats from the settings and plays the entrance. TakeDamage and ReturnDamage both go through
 * ReceiveDamage, which subtracts health and then either calls Die or applies one weapon effect.
 * Die pairs UnitDeath, which pays out and shows the death, with FinishDeath, which reads
 * enemyEffect to choose when the body is deactivated, so that order matters. ResetForReuse undoes
 * a death, called from outside or by OnEnable.
 */
#include "game/combat/enemies/Enemy.h"

#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "game/combat/DamageRules.h"
#include "game/combat/enemies/EnemyMeleeAttack.h"
#include "game/combat/enemies/EnemyRangeAttack.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
engine::Vector2 Scatter(engine::Vector2 around, engine::Vector2 spread) {
    return {around.x + engine::Random::Range(-spread.x, spread.x), around.y + engine::Random::Range(-spread.y, spread.y)};
}
}  // namespace

Enemy::~Enemy() = default;

// Counts from the connections present now: 20 connected units and a count of 10 reserve room for
// 30.
void Enemy::ReserveForUnits(size_t count) { GameManager::onGameOver.Reserve(GameManager::onGameOver.size() + count); }

bool Enemy::GameIsPlaying() {
    GameManager* manager = GameManager::Instance.get();
    return manager && manager->State() == GameState::Playing;
}

void Enemy::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (!checkTarget) checkTarget = GetComponent<CheckTargetHelper>();
}

void Enemy::OnEnable() {
    isPlaying = true;
    // Until the first Start, health and speed are not set up; Start makes the connection and plays
    // the entrance itself.
    if (!_unitStarted) return;
    ConnectGameOver();
    // Both tests matter: a derived unit may answer IsDead from its own flag, while DespawnerEnemy
    // writes only the state.
    if (IsDead() || enemyState == ENEMYSTATE::DEATH) {
        ResetForReuse();
    } else if (_entrancePending) {
        // Cleared first, so that a later switch off and on does not replay the entrance.
        _entrancePending = false;
        Entrance();
    }
}

void Enemy::Start() {
    // This subscription lasts until OnDestroy, across deactivations, unlike the game-over
    // connection, which OnDisable drops.
    if (CombatLayers::IsPlayer(gameObject()) && !_universalSubscribed) {
        EventBus::RegisterTo<ChangeBoostUniversalStatusEvent>(this);
        _universalSubscribed = true;
    }
    ConnectGameOver();
    if (CombatFeedback::applyBiomeSkin) CombatFeedback::applyBiomeSkin(gameObject());

    if (!useGravity) gravity = 0;
    // Read from the settings here, so stats given through SetMoveSpeedAndHealthParams before the
    // first Start are kept.
    currentHealth = health;
    moveSpeed = defaultWalkSpeed = walkSpeed;

    if (CombatFeedback::createHealthBar && !healthBar)
        healthBar = CombatFeedback::createHealthBar(gameObject(), engine::Vector3(healthBarOffset));

    _unitStarted = true;
    _entrancePending = false;
    Entrance();
}

// PARACHUTE leaves enemyState as it was. The walking behaviours and NONE all begin in WALK; no
// direction is chosen here.
void Enemy::Entrance() {
    switch (startBehavior) {
        case STARTBEHAVIOR::NONE:
        case STARTBEHAVIOR::WALK_RIGHT:
        case STARTBEHAVIOR::WALK_LEFT:
            enemyState = ENEMYSTATE::WALK;
            break;
        case STARTBEHAVIOR::BURROWUP:
            SoundManager::PlaySfx(soundSpawn, soundSpawnVol);
            enemyState = ENEMYSTATE::SPAWNING;
            AnimSetTrigger("spawn");
            StartCoroutine(BurrowUp());
            break;
        case STARTBEHAVIOR::PARACHUTE:
            break;
    }
}

engine::Routine Enemy::BurrowUp() {
    co_await engine::WaitForSeconds(spawnDelay);
    // The unit may have died or the game may have ended during the wait, and neither may be turned
    // back into walking.
    if (enemyState == ENEMYSTATE::SPAWNING && isPlaying) enemyState = ENEMYSTATE::WALK;
}

void Enemy::ConnectGameOver() {
    // Start and OnEnable both come here, so a live connection is kept as it is.
    if (_gameOver.connected()) return;
    _gameOver = GameManager::onGameOver.Connect([this](int level) { OnGameOver(level); });
}

void Enemy::OnGameOver(int) {
    // UnitDeath has already cleared isPlaying, so a corpse keeps DEATH instead of becoming IDLE.
    if (!isPlaying) return;
    isPlaying = false;
    enemyState = ENEMYSTATE::IDLE;
}

void Enemy::OnDisable() {
    // The handler holds a plain pointer to this unit on a class-wide signal, so it must not
    // outlast the unit's time in play. OnEnable connects again.
    _gameOver.Disconnect();
    // Routines and delayed calls stop with the object; tweens (pushes) must stop too.
    engine::Tweens::Kill(&gameObject());
}

void Enemy::OnDestroy() {
    if (_universalSubscribed) EventBus::UnregisterFrom<ChangeBoostUniversalStatusEvent>(this);
    _universalSubscribed = false;
    _gameOver.Disconnect();
}

void Enemy::Update() {
    if (enemyEffect == ENEMYEFFECT::BURNING) LoseHealthPerFrame(_burningDamagePerFrame);
    if (enemyEffect == ENEMYEFFECT::SHOKING) LoseHealthPerFrame(_shockingDamagePerFrame);
}

// The fraction is dropped on each frame, so 2.9 takes 2 health. The dead check matters for a
// burning corpse, which stays active for a while and would otherwise die again on every frame.
void Enemy::LoseHealthPerFrame(float damagePerFrame) {
    if (IsDead()) return;
    currentHealth -= static_cast<int>(std::trunc(damagePerFrame));
    UpdateHealthBar();
    if (currentHealth <= 0) Die();
}

// Boosts are shares of the base speed and add up without compounding: on a base of 3, boosts of 20
// and then 10 give 3.6 and 3.9. The off event returns to the base, which also removes what
// MoveSpeedBoost added.
void Enemy::OnEvent(ChangeBoostUniversalStatusEvent e) {
    if (e.CurrentStatus)
        moveSpeed += defaultWalkSpeed * static_cast<float>(e.ValueBoostmoveSpeed) / 100.f;
    else
        moveSpeed = defaultWalkSpeed;
}

void Enemy::TakeDamage(float damage, engine::Vector2 force, engine::Vector2 hitPoint, engine::GameObject* instigator,
                       BODYPART bodyPart, float timeEffect, const WeaponEffect* weaponEffect,
                       WEAPON_EFFECT forceEffect) {
    ReceiveDamage(damage, force, hitPoint, instigator, bodyPart, timeEffect, weaponEffect, forceEffect, false,
                  DamageRules::DamageTextFontSize);
}

void Enemy::ReturnDamage(float damage, engine::Vector2 force, engine::Vector2 hitPoint, engine::GameObject* instigator,
                         BODYPART bodyPart, float timeEffect, const WeaponEffect* weaponEffect,
                         WEAPON_EFFECT forceEffect) {
    ReceiveDamage(damage, force, hitPoint, instigator, bodyPart, timeEffect, weaponEffect, forceEffect, true, -1);
}

void Enemy::ReceiveDamage(float damage, engine::Vector2 force, engine::Vector2 hitPoint,
                          engine::GameObject* instigator, BODYPART bodyPart, float timeEffect,
                          const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect, bool alwaysShowNumber,
                          int fontSize) {
    // UnitDeath sets DEATH at once, so a second hit in the same frame stops here and the death is
    // not repeated.
    if (enemyState == ENEMYSTATE::DEATH || isStopping) return;

    // Stored before any death or reaction, because UnitDeath places dieFrozenFX at _hitPosition.
    _bodyPart = bodyPart;
    _bodyPartForce = force;
    _damage = damage;
    _hitPosition = hitPoint;
    // Health is whole, so the product is cut towards zero: 15 damage with a factor of 0.5 is 7.5
    // and takes 7.
    const float scaled = damageMultiply * damage;
    const int taken = static_cast<int>(std::trunc(scaled));
    currentHealth -= taken;
    if (alwaysShowNumber || scaled > 0)
        CombatFeedback::ShowNumber(taken, healthBarOffset, DamageRules::DamageTextColor, transform().position(),
                                   fontSize);

    _knockBackForce = force;
    ScatterEffect(hitFX, hitPoint, randomHitPoint);
    ScatterEffect(bloodPuddleFX, transform().position(), randomBloodPuddlePoint);
    UpdateHealthBar();

    if (currentHealth <= 0) {
        // The slot must hold EXPLOSION before Die, since UnitDeath picks the blast by it and
        // FinishDeath the immediate removal. It replaces whatever effect was there.
        if (dieBehavior == DIEBEHAVIOR::BLOWUP) enemyEffect = ENEMYEFFECT::EXPLOSION;
        Die();
        return;
    }
    ApplyWeaponEffect(weaponEffect, forceEffect, timeEffect, instigator);
}

// timeEffect serves Lighting alone; the freeze and poison times come from the weapon's own data.
void Enemy::ApplyWeaponEffect(const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect, float timeEffect,
                              engine::GameObject* instigator) {
    switch (DamageRules::ResolveWeaponEffect(weaponEffect, forceEffect)) {
        case WEAPON_EFFECT::LIGHTING:
            Lighting(timeEffect, instigator);
            Hit(_knockBackForce, false, false, false);
            break;
        case WEAPON_EFFECT::FREEZE:
            // No ordinary hit reaction in this branch, whether or not the freeze takes hold.
            if (engine::Random::value() <= weaponEffect->freezeChance) Freeze(weaponEffect->freezeTime);
            break;
        case WEAPON_EFFECT::POISON:
            // A failed roll leaves only the damage already taken: as with freezing, no Hit
            // follows.
            if (engine::Random::value() <= weaponEffect->poisonChance)
                Poison(weaponEffect->poisonDamagePerSec, weaponEffect->poisonTime, 0.3f);
            break;
        case WEAPON_EFFECT::NONE:
            Hit(_knockBackForce, false, false, false);
            break;
    }
}

void Enemy::ScatterEffect(const engine::PrefabRef& prefab, engine::Vector2 at, engine::Vector2 scatter) {
    if (prefab) CombatFeedback::SpawnPooled(prefab, engine::Vector3(Scatter(at, scatter)));
}

void Enemy::UpdateHealthBar() {
    engine::GameObject* bar = healthBar.get();
    if (!bar || !CombatFeedback::updateHealthBar) return;
    // 45 of 60 health gives 0.75, and a maximum of zero gives 0 instead of a division by zero.
    // Nothing is clamped here, so -15 of 60 reaches the hook as -0.25.
    const float fraction = health > 0 ? static_cast<float>(currentHealth) / static_cast<float>(health) : 0.f;
    CombatFeedback::updateHealthBar(*bar, fraction);
}

void Enemy::Hit(engine::Vector2 force, bool pushBack, bool knockDownRagdoll, bool shock) {
    SoundManager::PlaySfx(soundHit, soundHitVol);
    // KnockBack is empty in this class, so a push needs an override as well as this setting.
    if (hitBehavior == HITBEHAVIOR::CANKNOCKBACK) KnockBack(_knockBackForce, 0);
}

void Enemy::Die() {
    UnitDeath();
    FinishDeath(BodyLingerSeconds);
}

void Enemy::UnitDeath() {
    isPlaying = false;
    isPlayerDetected = false;
    // Set before the reward hook and OnEnemyDie run, so listeners already find the unit dead and
    // damage they send back is ignored.
    enemyState = ENEMYSTATE::DEATH;

    if (CombatFeedback::giveDeathRewards) CombatFeedback::giveDeathRewards(gameObject());
    const engine::Vector2 position = transform().position();
    if (dieFX) CombatFeedback::Create(dieFX, transform().position());
    if (enemyEffect == ENEMYEFFECT::FREEZE && dieFrozenFX)
        CombatFeedback::SpawnPooled(dieFrozenFX, engine::Vector3(_hitPosition));

    // Blood covers twice the usual spread. Two passes are certain, a third needs a draw of 3 or 4,
    // and a fourth needs a 4.
    if (enemyEffect == ENEMYEFFECT::EXPLOSION) {
        // Both bounds are drawn again before every pass.
        for (int pass = 0; pass < engine::Random::Range(2, 5); ++pass)
            ScatterEffect(bloodPuddleFX, position, randomBloodPuddlePoint * 2);
        // The empty test guards the index draw below. Integer ranges leave out the upper bound, so
        // three entries give index 0, 1 or 2, and the pass limit is 1 or 2: one burst is certain,
        // a second comes about half the time.
        for (int pass = 0; !explosionFX.empty() && pass < engine::Random::Range(1, 3); ++pass) {
            const auto& pick =
                explosionFX[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(explosionFX.size())))];
            CombatFeedback::SpawnPooled(pick, engine::Vector3(position));
        }
        SoundManager::PlaySfx(soundDieBlow, soundDieBlowVol);
    } else {
        // Only shock leaves the slot here; BURNING has to stay, because FinishDeath still reads
        // it.
        if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
        SoundManager::PlaySfx(soundDie, soundDieVol);
    }
    // Listeners run before FinishDeath, while the body is still on the field.
    OnEnemyDie.Invoke(this);
}

// A unit without the attack component is left unchanged, here and in the ranged setter.
void Enemy::SetMeleeAttackParams(float damage, int crit, float rate) {
    if (auto* melee = GetComponent<EnemyMeleeAttack>()) melee->SetParams(damage, crit, rate);
}

void Enemy::SetRangeAttackParams(float damage, int crit, float rate) {
    auto* range = GetComponent<EnemyRangeAttack>();
    if (!range) return;
    range->damage = damage;
    range->criticalRate = crit;
    range->shootingRate = rate;
}

// Refills health and drops speed boosts, so a call in mid-fight also heals the unit fully.
void Enemy::SetMoveSpeedAndHealthParams(float newWalkSpeed, int newHealth) {
    walkSpeed = newWalkSpeed;
    health = newHealth;
    currentHealth = health;
    // A reused copy does not start again: the base of speed boosts follows the new stats here.
    moveSpeed = defaultWalkSpeed = walkSpeed;
}

void Enemy::SetSkinKnight(const UnitGearSet& skin) {
    auto* skeleton = GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!skeleton) return;
    using engine::GearPart;
    // All nine parts are written, so a reused copy keeps none of them from its last skin.
    for (GearPart part : {GearPart::Arm, GearPart::Armour, GearPart::Weapon, GearPart::Shoulder, GearPart::Face,
                          GearPart::Feet, GearPart::Hair, GearPart::Helmet, GearPart::Shield})
        skeleton->skeleton().SetGear(part, skin.Get(part));
}

// The step depends on the base, not the current speed: 50 on a base of 3 adds 1.5.
void Enemy::MoveSpeedBoost(int valueBoost) {
    moveSpeed += static_cast<float>(valueBoost) / 100.f * defaultWalkSpeed;
}

void Enemy::SetDamageMultiply(float m) {
    damageMultiply = m;
    engine::Debug::Log("damageMultiply = {}", m);
}

void Enemy::DisableBodyColliders() {
    _disabledColliders.clear();
    for (engine::BoxCollider2D* box : GetComponentsInChildren<engine::BoxCollider2D>(true)) {
        // Boxes that were already off are not recorded, so a reset does not switch on a collider
        // the death never touched.
        if (!box->enabled()) continue;
        box->SetEnabled(false);
        _disabledColliders.emplace_back(box);
    }
}

void Enemy::FinishDeath(float linger) {
    if (enemyEffect == ENEMYEFFECT::BURNING) return;  // the burning routine hides the body
    if (enemyEffect == ENEMYEFFECT::EXPLOSION || dieBehavior == DIEBEHAVIOR::DESTROY) {
        HideBody();
        return;
    }
    // Has to come before RemoveBody starts, or it would cancel the removal, and after the burning
    // return, or it would end the routine that hides a burning body.
    StopAllCoroutines();
    const engine::Animator* animator = anim.get();
    // A 1.2 second clip with a linger of 2 removes the body after 3.2 seconds; without an animator
    // only the linger counts.
    StartCoroutine(RemoveBody((animator ? animator->GetClipLength("Die") : 0.f) + linger));
}

engine::Routine Enemy::RemoveBody(float delay) {
    co_await engine::WaitForSeconds(delay);
    const engine::Transform* at = spawnDisableFX.get();
    if (disableFX) CombatFeedback::Create(disableFX, at ? at->position() : transform().position());
    // Last, because deactivating the unit stops its routines, this one included.
    HideBody();
}

// If the routine is stopped during the wait, isStunning stays true until something else clears it,
// as ResetForReuse does.
engine::Routine Enemy::OwnStun(float time) {
    AnimSetTrigger("stun");
    isStunning = true;
    co_await engine::WaitForSeconds(time);
    isStunning = false;
}

void Enemy::ResetForReuse() {
    for (auto& box : _disabledColliders)
        if (engine::BoxCollider2D* collider = box.get()) collider->SetEnabled(true);
    _disabledColliders.clear();
    // Routines, delayed calls and tweens go before the fields are cleared, so nothing from the
    // last life can write to them afterwards.
    StopAllCoroutines();
    CancelInvoke();
    engine::Tweens::Kill(&gameObject());
    if (_agroTarget) EndAgro();
    enemyEffect = ENEMYEFFECT::NONE;
    multipleSpeed = 1;
    _burningDamagePerFrame = _shockingDamagePerFrame = 0;
    isStunning = false;
    isPlayerDetected = false;
    // Refilled before UpdateHealthBar below, which would otherwise draw the dead unit's fraction.
    currentHealth = health;
    for (std::string_view name : IndicatorNames) SwithIndicatorBaff(name, false);
    if (auto* melee = GetComponent<EnemyMeleeAttack>()) {
        melee->ClearPriorityTarget();
        melee->EndAttack();
    }
    if (auto* range = GetComponent<EnemyRangeAttack>()) range->EndAttack();
    if (engine::GameObject* bar = healthBar.get()) {
        // The bar hides itself when its unit dies.
        bar->SetActive(true);
        UpdateHealthBar();
    }
    if (!_unitStarted) return;  // the first start does the rest
    if (gameObject().activeInHierarchy()) {
        // A copy that is already active gets no OnEnable, so isPlaying is restored here.
        isPlaying = true;
        // Rebinding comes before Entrance, which may set the "spawn" trigger; the other way round,
        // the reset could wipe it.
        if (engine::Animator* animator = anim.get()) animator->Rebind();
        _entrancePending = false;
        Entrance();
    } else {
        // Activation resets the animator and plays the entrance.
        enemyState = ENEMYSTATE::IDLE;
        // With IDLE in place of DEATH, OnEnable passes over the reset and takes its pending
        // branch.
        _entrancePending = true;
    }
}

void Enemy::AnimSetTrigger(std::string_view name) {
    if (engine::Animator* animator = anim.get(); animator && animator->HasParameter(name)) animator->SetTrigger(name);
}

void Enemy::AnimSetBool(std::string_view name, bool value) {
    if (engine::Animator* animator = anim.get(); animator && animator->HasParameter(name))
        animator->SetBool(name, value);
}

void Enemy::AnimSetFloat(std::string_view name, float value) {
    if (engine::Animator* animator = anim.get(); animator && animator->HasParameter(name))
        animator->SetFloat(name, value);
}

bool Enemy::isFacingRight() const {
    const engine::Quaternion rotation = transform().rotation();
    // The rotation is compared bit for bit, so the slightest turn is worked out afresh.
    // _facingKnown keeps the first call from matching a rotation that was never stored.
    if (_facingKnown && std::memcmp(&rotation, &_facingRotation, sizeof rotation) == 0) return _facingRight;
    float y = std::fmod(rotation.eulerAngles().y, 360.f);
    // fmod keeps the sign, so -180 becomes 180 here and counts as facing right, just as 540 does.
    if (y < 0) y += 360.f;
    // "Exactly 180" up to the rounding of the rotation's own representation.
    _facingRight = std::fabs(y - 180.f) < 0.01f;
    _facingRotation = rotation;
    _facingKnown = true;
    return _facingRight;
}

void Enemy::SwithIndicatorBaff(std::string_view name, bool on) {
    // Without an indicator hook the icons are skipped and the effects carry on.
    if (CombatFeedback::switchIndicator) CombatFeedback::switchIndicator(gameObject(), name, on);
}

}  // namespace game
